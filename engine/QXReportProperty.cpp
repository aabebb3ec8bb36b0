/*
 * Holds the report properties as one constant table of 17 rows, each with an id, the name it is
 * stored under, its form and its default. `Table` hands out the whole table, and `Find` looks up
 * one row by its id; both point into the same static array.
 */
#include "engine/QXReportProperty.h"

#include <array>

namespace {

using Id = QXReportProperty::Id;
using Form = QXReportProperty::Form;
using Default = QXReportProperty::Default;

// The row order is the order in which a new analyser applies defaults; the three period rows,
// which have no default, come last.
constexpr std::array<QXReportProperty::Row, 17> kRows{{
    {QXReportProperty::kResultCount, "ResultCount", Form::BooleanThenText, Default::True},
    {QXReportProperty::kBrowsersReport, "BrowsersReport", Form::Switch, Default::True},
    {QXReportProperty::kReferrersReport, "ReferrersReport", Form::Switch, Default::True},
    {QXReportProperty::kRequestsReport, "RequestsReport", Form::Switch, Default::True},
    {QXReportProperty::kUnusedSwitch, "UnusedSwitch", Form::Boolean, Default::True},
    {QXReportProperty::kResultCodesReport, "ResultCodesReport", Form::Switch, Default::True},
    {QXReportProperty::kSearchEnginesReport, "SearchEnginesReport", Form::Switch, Default::True},
    {QXReportProperty::kSitesReport, "SitesReport", Form::Switch, Default::True},
    {QXReportProperty::kTimeReport, "TimeReport", Form::Switch, Default::True},
    {QXReportProperty::kDescription, "Description", Form::Text, Default::EmptyText},
    {QXReportProperty::kTitle, "Title", Form::Text, Default::EmptyText},
    {QXReportProperty::kVisitorPathAnalysis, "VisitorPathAnalysis", Form::Switch, Default::True},
    {QXReportProperty::kVisitorsReport, "VisitorsReport", Form::Switch, Default::False},
    {QXReportProperty::kResolveAddresses, "ResolveAddresses", Form::Switch, Default::False},
    {QXReportProperty::kPeriodPreset, "PeriodPreset", Form::Text, Default::None},
    {QXReportProperty::kPeriodStart, "PeriodStart", Form::Text, Default::None},
    {QXReportProperty::kPeriodEnd, "PeriodEnd", Form::Text, Default::None},
}};

} // namespace

std::span<const QXReportProperty::Row> QXReportProperty::Table() {
  // The span views static storage, so it stays valid for the whole run.
  return kRows;
}

const QXReportProperty::Row *QXReportProperty::Find(int32_t id) {
  // The ids are not sorted (3000 comes before 1), so this is a linear scan. For example, 2003
  // yields the VisitorPathAnalysis row.
  for (const Row &row : kRows)
    if (row.id == id)
      return &row;
  // Any id not in the table, such as 0, ends here.
  return nullptr;
}
