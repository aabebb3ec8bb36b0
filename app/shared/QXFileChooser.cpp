/*
 * Routes the application's file dialogs through one replaceable chooser: Get returns an installed
 * chooser or, by default, a QtFileChooser built on QFileDialog. ChooseFileToWrite wraps SaveFile,
 * completes the suffix and asks about replacing an existing file, because the Qt dialog is told
 * not to ask. Open and folder choices share one private helper that runs a modal dialog in the
 * requested file mode.
 */
#include "app/shared/QXFileChooser.h"

#include "app/shared/QXMessageBox.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
// The default chooser; every dialog is modal and lives only for the call.
class QtFileChooser : public QXFileChooser {
public:
  QString OpenFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder) override {
    const QStringList files = run(parent, title, filter, folder, QFileDialog::ExistingFile);
    return files.isEmpty() ? QString() : files.constFirst();
  }
  QStringList OpenFiles(QWidget *parent, const QString &title, const QString &filter, const QString &folder) override {
    return run(parent, title, filter, folder, QFileDialog::ExistingFiles);
  }
  QString SaveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposedName,
                   const QString &defaultSuffix) override {
    // No start folder is given for saving; the proposed name is selected below.
    QFileDialog dialog(parent, title, QString(), filter);
    // Each dialog gets an object name so it can be found by name while it is open.
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // The dialog would ask about the name it returns, which may still change.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposedName);
    // Cancel, or an accepted dialog with nothing selected, gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return QString();
    return dialog.selectedFiles().constFirst();
  }
  QString ChooseFolder(QWidget *parent, const QString &title, const QString &folder) override {
    const QStringList files = run(parent, title, QString(), folder, QFileDialog::Directory);
    return files.isEmpty() ? QString() : files.constFirst();
  }

private:
  static QStringList run(QWidget *parent, const QString &title, const QString &filter, const QString &folder,
                         QFileDialog::FileMode mode) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(mode == QFileDialog::Directory ? QStringLiteral("ChooseFolderDialog")
                                                        : QStringLiteral("OpenFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    // Folder mode shows only folders, not the files inside them.
    if (mode == QFileDialog::Directory)
      dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
      return {};
    return dialog.selectedFiles();
  }
};

QXFileChooser *theInstalled = nullptr;
} // namespace

QXFileChooser &QXFileChooser::Get() {
  // Made on first call and reused afterwards.
  static QtFileChooser qtChooser;
  return theInstalled ? *theInstalled : qtChooser;
}

QString QXFileChooser::ChooseFileToWrite(QWidget *parent, const QString &title, const QString &filter,
                                         const QString &proposedName, const QString &suffix) {
  QString path = Get().SaveFile(parent, title, filter, proposedName, suffix);
  if (path.isEmpty())
    return QString();
  // With suffix "prp", a chosen "/tmp/a.txt" becomes "/tmp/a.txt.prp"; an empty suffix adds
  // nothing.
  const QString ending = QLatin1Char('.') + suffix;
  if (!suffix.isEmpty() && !path.endsWith(ending))
    path += ending;
  // The question is asked about the final name, after the suffix has been added.
  if (!QFileInfo::exists(path))
    return path;
  QXMessageBox::Request request;
  request.parent = parent;
  request.text = QStringLiteral("A file named '") + QFileInfo(path).fileName() +
                 QStringLiteral("' already exists. Do you want to replace it?");
  request.buttons = {QStringLiteral("Cancel"), QStringLiteral("Replace")};
  // Both Return and Escape choose Cancel, so replacing needs an explicit click.
  request.defaultButton = 0;
  request.escapeButton = 0;
  request.objectName = QStringLiteral("ReplaceFileMessage");
  request.icon = QXMessageBox::Request::Icon::Warning;
  // Only button 1, Replace, keeps the path.
  return QXMessageBox::Show(request) == 1 ? path : QString();
}

void QXFileChooser::Install(QXFileChooser *chooser) {
  // Null brings back Qt's dialogs.
  theInstalled = chooser;
}
