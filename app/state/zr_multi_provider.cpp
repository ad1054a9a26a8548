/*
 * Wraps the content in the listed providers, or in one for NullProvider when none is given, so
 * nest never gets an empty list.
 */
#include "app/state/zr_multi_provider.h"

#include "app/state/null_provider.h"
#include "app/state/zr_provider.h"
#include "toolkit/widgets/builder.h"

ZRMultiProvider::ZRMultiProvider(std::vector<toolkit::WrapperRef> providers, BuilderFn builder,
                                 toolkit::KeyRef key)
    : StatelessWidget(std::move(key)),
      providers_(std::move(providers)),
      builder_(std::move(builder)) {}

toolkit::WidgetRef ZRMultiProvider::build(toolkit::BuildContext&) const {
  std::vector<toolkit::WrapperRef> providers = providers_;
  if (providers.empty()) {
    providers.push_back(std::make_shared<ZRProvider<NullProvider>>(
        [](toolkit::BuildContext&) { return std::make_shared<NullProvider>(); }));
  }
  // The user's builder runs only when this Builder is built below the providers; called here
  // directly, its context could not see them.
  auto content = std::make_shared<toolkit::Builder>(
      [builder = builder_](toolkit::BuildContext& context) { return builder(context, nullptr); });
  return toolkit::nest(providers, std::move(content));
}
