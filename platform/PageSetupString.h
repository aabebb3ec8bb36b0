#pragma once

#include <QPageLayout>
#include <QString>

#include <optional>

/// The page-setup string: a text form of a page layout (page size, orientation, margins and
/// their unit) that round-trips exactly, for example
/// "size=A4;width=210;height=297;sizeUnit=mm;orientation=portrait;unit=mm;margins=10,12.5,10,12.5".
namespace PageSetupString {
QString fromLayout(const QPageLayout &layout);
/// None when the text is not a page-setup string of this form.
std::optional<QPageLayout> toLayout(const QString &text);
} // namespace PageSetupString
