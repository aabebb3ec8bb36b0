/*
 * Declares a dialog-style widget that reports expansion progress through QXDecompressSetProgress:
 * a bar for the current file, a bar for the file count, and the current name.
 */
#pragma once

#include "engine/QXDecompressSetProgress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

/// The sheet shown while the compressed files of a log-file set are expanded.
class DecompressProgressWindow : public QWidget, public QXDecompressSetProgress {
  Q_OBJECT
public:
  explicit DecompressProgressWindow(QWidget *parent = nullptr);

  void Show() override;
  void Close() override;
  void Maximum(double maximum) override;
  void Value(double value) override;
  void FileName(const QString &name) override;
  void UpdateProgress() override;
  void MaximumFiles(double maximum) override;
  void ValueFiles(double value) override;

private:
  // Bar of the current file, driven by Maximum and Value.
  QProgressBar *myProgressBar1 = nullptr;
  // Bar of the file count, driven by MaximumFiles and ValueFiles.
  QProgressBar *myProgressBar2 = nullptr;
  QLabel *myFileNameField = nullptr;
};
