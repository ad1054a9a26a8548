#pragma once

#include <memory>

#include "app/state/provider_not_found_exception.h"
#include "app/state/zr_provider.h"
#include "toolkit/foundation/type_name.h"

// Lookups of published models from any position below their provider. Each
// registers the position as dependent on the provider, so it is re-run when
// the provider publishes a different model object. Main thread only.
namespace ReadContext {

// The nearest model published under exactly T, or null.
template <typename T>
std::shared_ptr<T> maybeRead(toolkit::BuildContext& context) {
  return ZRProvider<T>::maybeOf(context);
}

// The nearest model published under exactly T, shared with its provider.
// Throws ProviderNotFoundException ("Provider not found: " and the plain type
// name) when there is none.
template <typename T>
std::shared_ptr<T> readShared(toolkit::BuildContext& context) {
  std::shared_ptr<T> found = ZRProvider<T>::maybeOf(context);
  if (!found) throw ProviderNotFoundException(toolkit::plainTypeName<T>());
  return found;
}

// As readShared, borrowing the model: valid while its provider keeps it.
template <typename T>
T& read(toolkit::BuildContext& context) {
  return *readShared<T>(context);
}

}  // namespace ReadContext
