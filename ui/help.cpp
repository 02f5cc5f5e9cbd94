// SPDX-License-Identifier: MIT
#include "ui/help.h"

#include "ui/helpguide.h"
#include "ui/language.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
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

// Tab and Shift+Tab go from link to link; each link reached is told.
class LinkTellingBrowser : public QTextBrowser
{
public:
  explicit LinkTellingBrowser(QWidget* parent)
    : QTextBrowser(parent)
    , m_guide(new HelpGuide(this))
  {
  }

protected:
  bool focusNextPrevChild(bool next) override
  {
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    if (moved && hasFocus())
      m_guide->tabbed();
    return moved;
  }

private:
  HelpGuide* m_guide;
};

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
    m_browser = new LinkTellingBrowser(this);
    m_browser->setObjectName("HelpBrowser");
    m_browser->setAccessibleName(tr("Справка"));
    m_browser->setOpenLinks(false);
    // A caret the arrow keys move, so that a screen reader reads line by line; Tab goes from
    // link to link and Enter follows one.
    m_browser->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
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
    // The browser hands a link on its page resolved against the page.
    const QUrl target = m_browser->source().resolved(link);
    const bool samePage =
      (link.isRelative() && link.path().isEmpty()) ||
      target.adjusted(QUrl::RemoveFragment) == m_browser->source().adjusted(QUrl::RemoveFragment);
    if (samePage)
      m_browser->scrollToAnchor(target.fragment());
    else if (target.isLocalFile() && isInside(target.toLocalFile(), m_folder) &&
             QFileInfo::exists(target.toLocalFile()))
      m_browser->setSource(target);
    else
      return;
    // The caret goes where the link leads, so that reading goes on from there; once the browser
    // is done with the key that followed the link, which puts the caret back.
    QTimer::singleShot(0, this, [this, anchor = target.fragment()] { moveCaretTo(anchor); });
  }

  // To the anchor, or to the page's start without one.
  void moveCaretTo(const QString& anchor)
  {
    if (anchor.isEmpty()) {
      m_browser->moveCursor(QTextCursor::Start);
      return;
    }
    const QTextDocument* document = m_browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().anchorNames().contains(anchor)) {
          QTextCursor caret(m_browser->document());
          caret.setPosition(it.fragment().position());
          m_browser->setTextCursor(caret);
          return;
        }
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
