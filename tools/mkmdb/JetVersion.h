#pragma once

namespace mkmdb {

// The engine versions the builder writes.
enum class JetVersion {
    Jet3,  // Access 97, 2 KiB pages, code-page text
    Jet4,  // Access 2000-2003, 4 KiB pages, UCS-2 text
};

}  // namespace mkmdb
