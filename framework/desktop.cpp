#include "framework/desktop.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "framework/qtdesktop.h"

// Without QProcess, Qt would hand the opener's command line to a shell.
#if !QT_CONFIG(process)
#error "Opening items needs Qt built with QProcess"
#endif

namespace fw {

namespace {
// How long the file manager may take to answer before the folder is simply opened.
constexpr int kFileManagerTimeoutMs = 2000;

std::unique_ptr<Desktop>& InstalledDesktop() {
  static std::unique_ptr<Desktop> desktop;
  return desktop;
}
}  // namespace

Desktop& Desktop::Current() {
  auto& desktop = InstalledDesktop();
  if (!desktop) {
    desktop = std::make_unique<QtDesktop>();
  }
  return *desktop;
}

std::unique_ptr<Desktop> Desktop::Install(std::unique_ptr<Desktop> desktop) {
  auto previous = std::move(InstalledDesktop());
  InstalledDesktop() = std::move(desktop);
  return previous;
}

// ---- The Qt desktop ----

void QtDesktop::ShowMessage(const std::string& text) {
  QMessageBox box;
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(QString::fromStdString(text));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

std::unique_ptr<QFileDialog> MakeFolderDialog(const FolderDialogRequest& request) {
  // Qt's own dialog, not the platform's, so that it behaves alike everywhere and can show the prompt.
  auto dialog = std::make_unique<QFileDialog>(nullptr, QString::fromStdString(request.title),
                                              QFile::decodeName(request.initialDirectory.c_str()));
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  dialog->setFileMode(QFileDialog::Directory);
  if (!request.actionButtonCaption.empty()) {
    dialog->setLabelText(QFileDialog::Accept, QString::fromStdString(request.actionButtonCaption));
  }
  if (!request.promptText.empty()) {
    auto* prompt = new QLabel(QString::fromStdString(request.promptText), dialog.get());
    prompt->setObjectName(kFolderDialogPromptName);
    prompt->setWordWrap(true);
    // The non-native dialog lays itself out on a grid; the prompt takes a full-width row below it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
      grid->addWidget(prompt, grid->rowCount(), 0, 1, grid->columnCount());
    } else if (dialog->layout() != nullptr) {
      dialog->layout()->addWidget(prompt);
    }
  }
  return dialog;
}

std::optional<std::filesystem::path> QtDesktop::ChooseFolder(const FolderDialogRequest& request) {
  const auto dialog = MakeFolderDialog(request);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return std::filesystem::path(QFile::encodeName(dialog->selectedFiles().constFirst()).toStdString());
}

namespace {
ScreenArea AvailableArea(const QScreen& screen) {
  const QRect area = screen.availableGeometry();
  return {area.left(), area.top(), area.width(), area.height()};
}
}  // namespace

ScreenArea QtDesktop::MainScreenAvailableArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? AvailableArea(*screen) : ScreenArea{};
}

ScreenArea QtDesktop::AvailableAreaAt(int32_t x, int32_t y) {
  const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
  return screen != nullptr ? AvailableArea(*screen) : MainScreenAvailableArea();
}

QUrl LocalFileUrl(const std::filesystem::path& path) {
  const QByteArray bytes(path.c_str());
  const QString text = QFile::decodeName(bytes);
  if (QFile::encodeName(text) == bytes) {
    return QUrl::fromLocalFile(text);
  }
  // A name that is not UTF-8 has no text form; the URL carries its bytes percent-encoded, as a
  // file manager reads them back.
  return QUrl::fromEncoded((path.is_absolute() ? "file://" : "file:") + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

bool QtDesktop::OpenItem(const std::filesystem::path& item) {
  // A file URL, never a shell: Qt hands the encoded URL to the desktop's opener as one argument
  // of a process it starts directly, so a path that begins with "-" or holds ";", blanks or "$(...)"
  // stays a path and runs nothing.
  return QDesktopServices::openUrl(LocalFileUrl(item));
}

bool QtDesktop::RevealFolder(const std::filesystem::path& folder) {
  // The file manager's own interface selects the item in its parent folder. Without a session bus
  // (a bare X session, a service account) or a file manager on it, the folder is opened instead.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{LocalFileUrl(folder).toString()} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kFileManagerTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
      return true;
    }
  }
  return OpenItem(folder);
}

const QAction* QtDesktop::PopUpMenu(QMenu& menu) { return menu.exec(QCursor::pos()); }

// ---- Message box and screens ----

void MsgBox(const std::string& text) { Desktop::Current().ShowMessage(text); }

int32_t Screen::AvailableLeft() const { return Desktop::Current().MainScreenAvailableArea().left; }
int32_t Screen::AvailableTop() const { return Desktop::Current().MainScreenAvailableArea().top; }
int32_t Screen::AvailableWidth() const { return Desktop::Current().MainScreenAvailableArea().width; }
int32_t Screen::AvailableHeight() const { return Desktop::Current().MainScreenAvailableArea().height; }

std::shared_ptr<Screen> GetScreen(int32_t index) {
  if (index != 0) {
    return nullptr;
  }
  return std::make_shared<Screen>();
}

}  // namespace fw
