// SPDX-License-Identifier: MIT
#include "ui/help.h"

#include "ui/language.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

bool builtInRequested()
{
  const QByteArray value = qgetenv("MAGNETRON_HELP_BUILTIN");
  return !value.isEmpty() && value != "0";
}

bool isInside(const QString& path, const QString& folder)
{
  const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
  return clean.startsWith(root);
}

// A plain reader for the help pages: it follows links between them and hands links to the web
// to the desktop; it opens nothing outside the help folder.
class HelpWindow : public QDialog
{
  Q_DECLARE_TR_FUNCTIONS(HelpWindow)

public:
  explicit HelpWindow(QWidget* parent)
    : QDialog(parent, Qt::Window)
  {
    setObjectName("HelpViewer");
    setWindowTitle(tr("Справка"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("HelpBrowser");
    m_browser->setAccessibleName(tr("Справка"));
    m_browser->setOpenLinks(false);
    layout->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
  }

  void open(const QString& indexPath)
  {
    if (indexPath.isEmpty() || !QFileInfo::exists(indexPath)) {
      m_folder.clear();
      m_browser->setHtml(tr("<h3>Справка</h3><p>Файл справки не найден. Он должен "
                            "лежать в папке help среди файлов программы.</p>"));
      return;
    }
    m_folder = QFileInfo(indexPath).absolutePath();
    m_browser->setSearchPaths({ m_folder });
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(indexPath).absoluteFilePath()));
  }

private:
  void follow(const QUrl& link)
  {
    const QString scheme = link.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
      QDesktopServices::openUrl(link);
      return;
    }
    if (m_folder.isEmpty())
      return;
    if (link.isRelative() && link.path().isEmpty()) {
      // An anchor on the same page.
      m_browser->scrollToAnchor(link.fragment());
      return;
    }
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile() && isInside(target.toLocalFile(), m_folder) &&
        QFileInfo::exists(target.toLocalFile()))
      m_browser->setSource(target);
  }

  QTextBrowser* m_browser = nullptr;
  QString m_folder;
};

QPointer<HelpWindow>& openWindow()
{
  static QPointer<HelpWindow> window;
  return window;
}

} // namespace

void showHelp(QWidget* parent, HelpViewer viewer)
{
  showHelpFile(parent, localizedAsset(QStringLiteral("help/index.html")), viewer);
}

void showHelpFile(QWidget* parent, const QString& indexPath, HelpViewer viewer)
{
  const bool present = !indexPath.isEmpty() && QFileInfo::exists(indexPath);
  if (present && viewer == HelpViewer::Desktop && !builtInRequested() &&
      QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(indexPath).absoluteFilePath())))
    return;

  // One reader at a time: asking again brings it forward at the start page.
  QPointer<HelpWindow>& window = openWindow();
  if (!window)
    window = new HelpWindow(parent);
  window->open(indexPath);
  window->show();
  window->raise();
  window->activateWindow();
}
