#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

/// The control named `name` in `window`; a test failure when there is none.
template <typename T> T *FindControl(const QObject *window, const char *name) {
  T *control = window->findChild<T *>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}
