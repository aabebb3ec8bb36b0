#pragma once

#include <QPixmap>

/// The application's logo with its transparency applied, as the application object made it;
/// printed reports draw it on their cover. A null picture until the application installs it.
namespace QXLogo {
void Install(const QPixmap &logo);
const QPixmap &Get();
} // namespace QXLogo
