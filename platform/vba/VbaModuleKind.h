#pragma once

namespace vba {

// What a module is, as the PROJECT stream says: Module= a standard
// module, Class= a class module, DocClass= a form's or report's module,
// BaseClass= a designer (a UserForm).
enum class VbaModuleKind { Unknown, Standard, Class, Document, Designer };

}  // namespace vba
