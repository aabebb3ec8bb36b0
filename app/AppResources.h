#pragma once

#include <QPixmap>

/// The application's built-in pictures, each made on first use and kept. White is their
/// transparent colour.
namespace AppResources {
/// The application logo.
const QPixmap &logo();
/// The logo's mask: black where the logo shows, white where it is clear.
const QPixmap &logomask();
/// The help picture of the location-service request form.
const QPixmap &help();
/// The logo with its mask applied.
QPixmap MaskedLogo();
} // namespace AppResources
