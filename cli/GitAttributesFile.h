#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// The block of lines git-setup keeps in a repository's .gitattributes: a
// comment line that marks it, then its lines, one pattern each (a line of
// .gitattributes holds one pattern). Nothing else of the file is touched.
class GitAttributesFile {
public:
    GitAttributesFile(const QString& path, const QString& comment, const QStringList& lines);

    // True when the block is there already.
    bool hasBlock(QString& error) const;
    // Adds the block at the end (after a line end, if the file lacks its
    // last one); false with `error` set on failure.
    bool add(QString& error) const;
    // Takes the comment line away, and after it those of the block's lines
    // that follow it unchanged; a file left empty is removed. Sets
    // `removed` when there was a block.
    bool remove(bool& removed, QString& error) const;

    const QString& path() const { return path_; }

private:
    bool read(QByteArray& bytes, bool& exists, QString& error) const;
    bool write(const QByteArray& bytes, QString& error) const;

    QString path_;
    QString comment_;
    QStringList lines_;
};

}  // namespace cli
