#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// skemvar-cli diff [options] SOURCE TARGET
//
// Opens both databases as the Compare command does and builds its four
// trees. Either side may be a schema snapshot written by `skemvar-cli
// schema` instead of a database file; the trees are those the database
// would give. Prints the two difference trees ("Objects Missed or Diffrent
// in Target Database:", then "... in Source Database:"), with --all-trees
// the two structure trees before them, as
//   text      one node a line, two blanks per level, its picture's meaning in
//             brackets ([missing table], [missing field], [changed field],
//             [difference], ...), then a blank line and the summary line;
//   json      {"trees": [{"title", "nodes": [{"text", "image", "marker",
//             "children"}]}], "different"};
//   html      one self-contained page (HtmlReportWriter);
//   markdown  GitHub-flavoured Markdown (MarkdownReportWriter).
// --properties ticks catalogue entries by name or caption, comma-separated,
// for both showing and comparing; the default is the catalogue's (Type, Size).
// Passwords: see PasswordOptions. On a terminal a progress line on err
// tells what is being read once a run takes more than a second; --quiet
// keeps it away.
// Exit status: 0 when both difference trees hold only their root, 1 when
// they hold more, 2 on any error (the message on err).
int runDiff(const QStringList& args, QTextStream& out, QTextStream& err);

// The text --help prints.
QString diffHelp();

}  // namespace cli
