#pragma once

#include <QString>
#include <QStringList>

class QWidget;

/// File dialogs behind one interface: the application uses Qt's dialogs, tests install a
/// chooser that answers without one. Every call returns empty (or an empty list) when the user
/// cancels.
class QXFileChooser {
public:
  virtual ~QXFileChooser() = default;

  /// One existing file. `filter` is a Qt name filter ("Projects (*.prp)").
  virtual QString OpenFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder) = 0;
  /// One or more existing files.
  virtual QStringList OpenFiles(QWidget *parent, const QString &title, const QString &filter,
                                const QString &folder) = 0;
  /// A file to write, as chosen: `defaultSuffix` (without the dot) is appended by the dialog
  /// when the typed name has no suffix at all. Nothing is asked about replacing a file; see
  /// `ChooseFileToWrite`.
  virtual QString SaveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposedName,
                           const QString &defaultSuffix) = 0;
  /// An existing folder.
  virtual QString ChooseFolder(QWidget *parent, const QString &title, const QString &folder) = 0;

  /// A file to write through `SaveFile`, named as it will be written: ".suffix" is appended
  /// when the chosen name does not end in it, and the user is asked whether to replace a file
  /// of that final name. Empty when the dialog is cancelled or the replacement refused.
  static QString ChooseFileToWrite(QWidget *parent, const QString &title, const QString &filter,
                                   const QString &proposedName, const QString &suffix);

  /// The installed chooser; Qt's dialogs when none is installed.
  static QXFileChooser &Get();
  /// Installs a chooser (tests); null restores Qt's dialogs. The caller keeps ownership.
  static void Install(QXFileChooser *chooser);
};
