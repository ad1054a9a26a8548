#pragma once

#include <QString>
#include <typeinfo>

namespace toolkit {

// The plain name of a type as written in its declaration: no namespaces, no
// mangling ("ZRThemeModel" for ::ZRThemeModel or app::ZRThemeModel). Template
// arguments are kept as the compiler spells them.
QString plainTypeName(const std::type_info& type);

template <typename T>
QString plainTypeName() {
  return plainTypeName(typeid(T));
}

}  // namespace toolkit
