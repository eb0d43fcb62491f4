#pragma once

namespace compare {

// How letter case counts in VBA code. VBA's editor re-cases an identifier
// across the whole project when one declaration changes, and case means
// nothing to VBA outside string literals and comments: by default lines
// that differ only there count as equal. Exact compares them as they are.
// Case inside strings and comments always counts.
enum class CodeCase { Ignore, Exact };

}  // namespace compare
