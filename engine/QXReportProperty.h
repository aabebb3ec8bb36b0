#pragma once

#include <cstdint>
#include <span>

/// The report properties of a project: one row per id with its name, its form and the default
/// a new analyser starts with. Every reader and writer names a property by its `Id`.
class QXReportProperty {
public:
  enum Id : int32_t {
    /// Two uses under one id: the duplicate-file filter's switch (true at construction) and the
    /// row tag of the project window's result-count choice ("10", "100", "1000", "2000").
    kResultCount = 3000,
    kBrowsersReport = 3,
    kReferrersReport = 7,
    kRequestsReport = 1,
    /// Stored in project files, shown by nothing.
    kUnusedSwitch = 2001,
    kResultCodesReport = 4,
    kSearchEnginesReport = 5,
    kSitesReport = 2,
    kTimeReport = 8,
    kDescription = 1001,
    kTitle = 1000,
    kVisitorPathAnalysis = 2003,
    kVisitorsReport = 6,
    kResolveAddresses = 2000,
    /// Always "-1" once the project window has synchronised.
    kPeriodPreset = 4000,
    /// The period's bounds as entered, month/day/year.
    kPeriodStart = 4001,
    kPeriodEnd = 4002,
  };

  enum class Form {
    /// A report switch: shown by a check box and written again before every run.
    Switch,
    /// A boolean no control shows.
    Boolean,
    Text,
    /// A boolean at construction, a text once the project window has written it.
    BooleanThenText,
  };
  enum class Default { None, False, True, EmptyText };

  struct Row {
    Id id;
    const char *name;
    Form form;
    Default initial;
  };

  /// Every property, in the order a new analyser sets its defaults; those without a default last.
  static std::span<const Row> Table();
  /// The row of `id`, or null for an id that is no report property.
  static const Row *Find(int32_t id);
};
