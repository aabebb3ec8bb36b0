/*
 * Rewrites an analyser's settings into the form a run reads, using the analyser's own getters and
 * setters.
 */
#include "engine/QXRunSettings.h"

#include "engine/QXReportProperty.h"
#include "engine/QXWebAnalyser.h"

#include <QStringList>

void QXRunSettings::Apply(QXWebAnalyser &analyser) {
  // The getter also finds values under the id's text key; writing them back moves them to the
  // integer key, the only one GetReportSwitch reads.
  for (const QXReportProperty::Row &row : QXReportProperty::Table())
    if (row.form == QXReportProperty::Form::Switch)
      analyser.SetReportProperty(row.id, analyser.GetReportPropertyBoolean(row.id));
  analyser.SetRestrictStartDate(analyser.GetReportProperty(QXReportProperty::kPeriodStart));
  analyser.SetRestrictEndDate(analyser.GetReportProperty(QXReportProperty::kPeriodEnd));
  analyser.SetReportProperty(QXReportProperty::kPeriodPreset, QStringLiteral("-1"));
  QStringList referrers;
  for (const QString &pattern : analyser.GetExReferers())
    referrers << pattern.toLower();
  analyser.SetNewExReferrers(referrers);
}
