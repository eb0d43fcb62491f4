#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace mkmdb {

// One module of a VBA project the builder writes.
struct VbaModuleDesc {
    enum class Kind { Standard, Class, Document, Designer };

    QString name;
    Kind kind = Kind::Standard;
    // The code with "\n" line ends, as the reader gives it back: the
    // builder adds the header lines Access writes (Attribute VB_Name, and
    // for the other kinds VB_Base, VB_TemplateDerived, VB_Customizable
    // around the Attribute lines the code starts with) and stores "\r\n".
    QString code;
    // The module's stream below VBA/VBAProject/VBA; empty = made from the
    // name (real files use random names).
    QString streamName;
    // Damage: leave the module's stream out; break its first chunk header.
    bool missingStream = false;
    bool badChunk = false;
};

// One reference of a VBA project.
struct VbaReferenceDesc {
    enum class Kind { Registered, Project, Control };

    QString name;
    Kind kind = Kind::Registered;
    QString guid;  // registered and control: "{...}"
    int major = 0;
    int minor = 0;
    QString path;  // the library file, or the other project's file
    QString description;
};

// A database's VBA project, written into its storage tree.
struct VbaProjectDesc {
    enum class Layout {
        Automatic,     // Jet 3: the compound file; Jet 4: MSysAccessStorage
        StorageTable,  // MSysAccessStorage rows (Access 2002 and later)
        CompoundFile,  // a compound file in MSysAccessObjects (Access 97 and 2000)
    };

    Layout layout = Layout::Automatic;
    QString name = QStringLiteral("Project");
    QString description;
    QString helpFile;
    uint32_t helpContext = 0;
    QString constants;  // "A = 1 : B = 0"
    int codePage = 1252;
    QList<VbaReferenceDesc> references;
    QList<VbaModuleDesc> modules;
    // A password-protected project: the PROJECT stream's protection fields
    // say so; the source is kept as always.
    bool locked = false;
    // A compiled file (.mde, .accde): the module streams keep no source.
    bool compiled = false;
    // MSysAccessObjects: chunk IDs left out (they read as zeros).
    QList<int> missingChunks;
    // Damage: bytes put into the dir stream before its terminator (a record
    // that runs past the stream); in the compound file, the chain of this
    // stream ("VBA/VBAProject/VBA/dir") or of "directory" made to loop.
    QByteArray dirExtra;
    QString loopingChain;
};

}  // namespace mkmdb
