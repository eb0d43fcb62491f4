// Settings of the memory allocator the programs are linked with (jemalloc),
// read by it when the process starts.
//
// A comparison makes hundreds of thousands of small objects (names, column
// definitions, property texts) that live until the end. On 4 KiB pages each
// page of them costs a page fault when first written, and on virtual
// machines with shadow page tables a fault is dear: a large comparison spent
// a fifth of its time in them. Backing the allocator's memory with
// transparent huge pages, where the system offers them, makes that a fault
// per 2 MiB. Where it does not, the setting does nothing.
extern "C" {
extern const char* malloc_conf;
// NOLINTNEXTLINE: the name and type are jemalloc's.
const char* malloc_conf = "thp:always,metadata_thp:always";
}
