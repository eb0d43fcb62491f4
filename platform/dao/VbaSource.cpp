/*
 * Reads a database's VBA project on first demand and keeps the result, including the finding that
 * there is none.
 */
#include "platform/dao/VbaSource.h"

#include "platform/jet/AccessStorage.h"
#include "platform/jet/JetDatabase.h"

namespace dao {

VbaSource::VbaSource(std::shared_ptr<jet::JetDatabase> database) : database_(std::move(database)) {}

VbaSource::~VbaSource() = default;

const vba::VbaProject* VbaSource::project() {
    if (!read_) {
        tree_ = &database_->storageTree();
        project_ = vba::VbaProjectReader::read(*tree_);
        // Set last, so that a read that throws is tried again at the next call.
        read_ = true;
    }
    return project_ ? &*project_ : nullptr;
}

vba::VbaProjectReader::Code VbaSource::code(std::size_t k) {
    // Called before tree_ is used, because project() is what sets it; the file must have a
    // project.
    const vba::VbaProject* p = project();
    return vba::VbaProjectReader::code(*tree_, *p, p->modules.at(k));
}

}  // namespace dao
