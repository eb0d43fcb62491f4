#pragma once

#include <cstdint>

// The rows of a saved query in MSysQueries, the same in Jet 3, Jet 4 and
// ACE (Jet 4 and ACE add the LvExtra column). Each query is a set of rows
// sharing its catalog Id (ObjectId); Attribute says what a row holds.
namespace jet::query {

// What the reader gives for a row whose Attribute is null.
inline constexpr int kNoAttribute = -1;

// Attribute values.
inline constexpr int kStart = 0;      // first row, nothing else
inline constexpr int kType = 1;       // Flag: the statement kind below
inline constexpr int kParameter = 2;  // Name1: name; Flag: data type; LvExtra: text size
inline constexpr int kFlags = 3;      // Flag: select options / union kind; Name1: TOP value
inline constexpr int kRemoteDb = 4;   // FROM ... IN: Name1 path, Expression type
inline constexpr int kTable = 5;      // Name1 table, Name2 alias, Expression sub-query
inline constexpr int kColumn = 6;     // Expression; Name1 alias; Name2 target column
inline constexpr int kJoin = 7;       // Name1 left, Name2 right, Expression ON, Flag kind
inline constexpr int kWhere = 8;      // Expression
inline constexpr int kGroupBy = 9;    // Expression (Flag 1/2 in a crosstab)
inline constexpr int kHaving = 10;    // Expression
inline constexpr int kOrderBy = 11;   // Expression; Name1 "D" when descending
inline constexpr int kEnd = 255;      // last row

// Flag of the type row.
inline constexpr int kSelect = 1;
inline constexpr int kMakeTable = 2;
inline constexpr int kAppend = 3;
inline constexpr int kUpdate = 4;
inline constexpr int kDelete = 5;
inline constexpr int kCrosstab = 6;
inline constexpr int kDataDefinition = 7;
inline constexpr int kPassThrough = 8;
inline constexpr int kUnion = 9;

// Bits of the flags row's Flag.
inline constexpr int kSelectStar = 0x01;   // "*" after the listed columns
inline constexpr int kDistinct = 0x02;     // in a union query: UNION, not UNION ALL
inline constexpr int kOwnerAccess = 0x04;  // WITH OWNERACCESS OPTION
inline constexpr int kDistinctRow = 0x08;
inline constexpr int kTop = 0x10;  // TOP Name1
inline constexpr int kTopPercent = 0x20;

// Flag of a column row: in a crosstab, the pivot column and the row
// headings (the value column has neither); in an append query, a VALUES item.
inline constexpr int kPivotColumn = 0x01;
inline constexpr int kRowHeading = 0x02;
inline constexpr int kAppendValue = 0x8000;

// Flag of a join row.
inline constexpr int kInnerJoin = 1;
inline constexpr int kLeftJoin = 2;
inline constexpr int kRightJoin = 3;

// Name2 of the two table rows of a union query, whose Expression holds the
// SELECT texts on either side of the last UNION.
inline constexpr char kUnionPart1[] = "X7YZ_____1";
inline constexpr char kUnionPart2[] = "X7YZ_____2";

// Name1 of an order row that sorts descending.
inline constexpr char kDescending[] = "D";

}  // namespace jet::query
