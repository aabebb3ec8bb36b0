#pragma once

#include <QLabel>

/// A label that shows its text as it is, never as markup: titles, file names and log texts
/// may hold "<" and "&".
class QXPlainLabel : public QLabel {
public:
  explicit QXPlainLabel(QWidget *parent = nullptr);
  explicit QXPlainLabel(const QString &text, QWidget *parent = nullptr);
};
