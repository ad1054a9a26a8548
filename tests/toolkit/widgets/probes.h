/*
 * Supplies the widgets, states and elements that tests mount to observe the toolkit. A Probe
 * creates a ProbeState, which writes the hooks it receives to a log owned by the test, while
 * Number and OtherNumber publish values that a probe's onBuild can look up. Group and GroupElement
 * hold a list of children, so a test can add or remove some below a parent that stays. Logs are
 * borrowed through raw pointers and must outlive the tree that writes to them.
 */
#pragma once

// Small widgets that record what the toolkit does to them, for the widget
// tree tests.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "tests/support/qt_printers.h"

#include "toolkit/widgets/builder.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/inherited_widget.h"
#include "toolkit/widgets/leaf_element.h"
#include "toolkit/widgets/stateful_widget.h"
#include "toolkit/widgets/stateless_widget.h"

namespace probes {

using toolkit::BuildContext;
using toolkit::KeyRef;
using toolkit::WidgetRef;

using Log = std::vector<QString>;

// A childless widget with a label.
class Leaf final : public toolkit::Widget {
 public:
  explicit Leaf(QString label = {}, KeyRef key = nullptr)
      : Widget(std::move(key)), label(std::move(label)) {}
  std::unique_ptr<toolkit::Element> createElement() const override {
    return std::make_unique<toolkit::LeafElement>(self());
  }
  QString label;
};

// A stateful widget whose state logs every hook under `name` and counts builds.
class Probe final : public toolkit::StatefulWidget {
 public:
  Probe(QString name, Log* log, WidgetRef child = nullptr, KeyRef key = nullptr)
      : StatefulWidget(std::move(key)), name(std::move(name)), log(log), child(std::move(child)) {}
  std::unique_ptr<toolkit::State> createState() const override;

  QString name;
  // May be null, which turns logging off. Otherwise it must still exist when the tree is torn
  // down, because dispose writes to it too.
  Log* log;
  // Build returns this same pointer each time, so a rebuild of the probe alone yields an identical
  // child object.
  WidgetRef child;
  std::function<void(BuildContext&)> onBuild;  // runs inside build, before the child is returned
};

class ProbeState final : public toolkit::StateOf<Probe> {
 public:
  void initState() override { note(QStringLiteral("init")); }
  void didChangeDependencies() override { note(QStringLiteral("deps")); }
  void didUpdateWidget(const toolkit::Widget&) override { note(QStringLiteral("update")); }
  void dispose() override { note(QStringLiteral("dispose")); }
  WidgetRef build(BuildContext& context) override {
    // Counted and logged before onBuild runs, so a build whose callback throws still leaves its
    // trace.
    ++builds;
    note(QStringLiteral("build"));
    if (widget().onBuild) widget().onBuild(context);
    return widget().child;
  }
  int builds = 0;

 private:
  void note(const QString& what) {
    // Entries have the form name:hook; a probe named "reader" logs "reader:deps" and then
    // "reader:build" when a dependency changes.
    if (widget().log) widget().log->push_back(widget().name + QLatin1Char(':') + what);
  }
};

// Defined after ProbeState because make_unique needs the complete type.
inline std::unique_ptr<toolkit::State> Probe::createState() const {
  return std::make_unique<ProbeState>();
}

// Publishes an int; notifies dependents when it changes (or always, if told).
class Number final : public toolkit::InheritedWidget {
 public:
  Number(int value, WidgetRef child, bool alwaysNotify = false)
      : InheritedWidget(std::move(child)), value(value), alwaysNotify(alwaysNotify) {}
  bool updateShouldNotify(const InheritedWidget& old) const override {
    // The cast relies on the old widget being a Number as well. Going from 1 to 1 gives false and
    // from 1 to 2 gives true, unless alwaysNotify forces true.
    return alwaysNotify || static_cast<const Number&>(old).value != value;
  }
  int value;
  bool alwaysNotify;
};

// A second inherited widget type with the same shape, for exact-type lookups.
class OtherNumber final : public toolkit::InheritedWidget {
 public:
  OtherNumber(int value, WidgetRef child) : InheritedWidget(std::move(child)), value(value) {}
  bool updateShouldNotify(const InheritedWidget&) const override { return true; }
  int value;
};

// Lays out several children (a minimal multi-child widget).
class Group final : public toolkit::Widget {
 public:
  explicit Group(std::vector<WidgetRef> children, KeyRef key = nullptr)
      : Widget(std::move(key)), children(std::move(children)) {}
  std::unique_ptr<toolkit::Element> createElement() const override;
  std::vector<WidgetRef> children;
};

class GroupElement final : public toolkit::Element {
 public:
  using Element::Element;
  void visitChildren(const std::function<void(toolkit::Element&)>& visitor) override {
    // Children are dereferenced unchecked, so the list must hold no null element when it is
    // visited.
    for (auto& child : children_) visitor(*child);
  }

 protected:
  void performRebuild() override {
    // Reconciles the owned elements in place with the current widget's list. The list starts
    // empty, so the first rebuild also creates the initial children.
    updateChildren(children_, static_cast<const Group&>(widget()).children);
  }

 private:
  std::vector<std::unique_ptr<toolkit::Element>> children_;
};

inline std::unique_ptr<toolkit::Element> Group::createElement() const {
  return std::make_unique<GroupElement>(self());
}

// Returns the general WidgetRef so that calls nest directly as child arguments. The concrete type
// is lost, so code that must set fields afterwards needs another way to create the widget.
template <typename W, typename... Args>
WidgetRef make(Args&&... args) {
  return std::make_shared<W>(std::forward<Args>(args)...);
}

// Keeps the concrete type, unlike make, so a test can set onBuild before mounting the probe.
inline std::shared_ptr<Probe> probe(QString name, Log* log, WidgetRef child = nullptr,
                                    KeyRef key = nullptr) {
  return std::make_shared<Probe>(std::move(name), log, std::move(child), std::move(key));
}

}  // namespace probes
