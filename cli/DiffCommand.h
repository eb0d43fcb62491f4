#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// skemvar-cli diff [--source-password P] [--target-password P]
//                  [--properties LIST|all|none] [--format text|json]
//                  [--all-trees] SOURCE TARGET
//
// Opens both databases as the Compare command does and builds its four
// trees. Prints the two difference trees ("Objects Missed or Diffrent in
// Target Database:", then "... in Source Database:"), with --all-trees the
// two structure trees before them. Text: one node a line, two blanks per
// level, its picture's meaning in brackets ([missing table], [missing field],
// [changed field], [difference], ...). JSON: {"trees": [{"title", "nodes":
// [{"text", "image", "marker", "children"}]}], "different"}.
// --properties ticks catalogue entries by name or caption, comma-separated,
// for both showing and comparing; the default is the catalogue's (Type, Size).
// Exit status: 0 when both difference trees hold only their root, 1 when
// they hold more, 2 on any error (the message on err).
int runDiff(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
