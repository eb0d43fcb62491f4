#pragma once

#include <memory>
#include <optional>

#include "platform/vba/VbaProject.h"
#include "platform/vba/VbaProjectReader.h"

namespace jet {
class AccessStorage;
class JetDatabase;
}  // namespace jet

namespace dao {

// A database's VBA project, shared by the VBProject object and the objects
// below it: the storage tree is opened and the project read when first
// asked for, each module's code when its CodeModule is first read.
class VbaSource {
public:
    explicit VbaSource(std::shared_ptr<jet::JetDatabase> database);
    ~VbaSource();
    VbaSource(const VbaSource&) = delete;
    VbaSource& operator=(const VbaSource&) = delete;

    // The project; null when the file has none. Throws jet::JetError when
    // the storage tree or the project's dir stream is damaged.
    const vba::VbaProject* project();
    // The code of module `k` of project(). Throws jet::JetError when that
    // module is damaged.
    vba::VbaProjectReader::Code code(std::size_t k);

private:
    std::shared_ptr<jet::JetDatabase> database_;
    const jet::AccessStorage* tree_ = nullptr;  // the database's
    std::optional<vba::VbaProject> project_;
    bool read_ = false;
};

}  // namespace dao
