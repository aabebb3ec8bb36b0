#include "app/shared/QXFileChooser.h"

#include <QFileDialog>

namespace {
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
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedName);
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
  static QtFileChooser qtChooser;
  return theInstalled ? *theInstalled : qtChooser;
}

void QXFileChooser::Install(QXFileChooser *chooser) {
  theInstalled = chooser;
}
