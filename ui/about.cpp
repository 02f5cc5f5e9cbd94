// SPDX-License-Identifier: MIT
#include "ui/about.h"

#include "ui/assets.h"
#include "ui/picture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Sets the application's names, carries earlier settings over to them, and builds the About box.
// The names must be in place before the settings are touched, because a default QSettings finds
// its store by them. The box has a fixed size and its contents sit at fixed pixel positions on
// Panel1; makeLabel sizes a label to its text and puts it there. The widgets belong to their Qt
// parents, so nothing is deleted by hand.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->adjustSize();
  label->move(x, y);
  return label;
}

// Versions without an organisation name kept their settings under the toolkit's stand-in for it;
// they are carried over once, so the remembered folder and student are not lost.
void carryOverEarlierSettings()
{
  QSettings settings;
  // A single key under the present names is enough to stop here, so later starts do not overwrite
  // newer values with earlier ones.
  if (!settings.allKeys().isEmpty())
    return;
  const QSettings earlier(QSettings::NativeFormat,
                          QSettings::UserScope,
                          QStringLiteral("Unknown Organization"),
                          QApplication::applicationName());
  // Copies the values and leaves the earlier store as it was.
  for (const QString& key : earlier.allKeys())
    settings.setValue(key, earlier.value(key));
}

} // namespace

void setApplicationNames()
{
  QApplication::setOrganizationName(QStringLiteral("magnetron"));
  QApplication::setOrganizationDomain(QStringLiteral("magnetron.local"));
  QApplication::setApplicationName(QStringLiteral("magnetron"));
  // Comes after the names, since both the new store and the earlier one are looked up with them.
  carryOverEarlierSettings();
  // Empty, not unset: every title then "ends with" it and nothing is appended.
  QApplication::setApplicationDisplayName(QString(""));
}

TAboutBox::TAboutBox(QWidget* parent)
  : QDialog(parent)
{
  setObjectName("AboutBox");
  setWindowTitle(tr("О программе"));
  setFixedSize(349, 192);
  // Closing this box does not count as closing the last window, which would end the application.
  setAttribute(Qt::WA_QuitOnClose, false);

  // The design font; where it is not installed the toolkit substitutes a sans serif quietly.
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  setPalette(palette);

  auto* layout = new QVBoxLayout(this);
  // Without margins Panel1 fills the dialog, so the positions below are also positions in the
  // dialog.
  layout->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(Panel1);

  ProductName = makeLabel(Panel1, "ProductName", tr("Ферулан"), 8, 16);
  QFont bold = ProductName->font();
  bold.setBold(true);
  ProductName->setFont(bold);
  // makeLabel measured the text in the normal weight; bold is wider and would be cut off.
  ProductName->adjustSize();

  Label2 = new QLabel(tr("Определение удельного заряда электрона методом магнетрона"), Panel1);
  Label2->setObjectName("Label2");
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setGeometry(8, 32, 225, 26);

  // MAGNETRON_VERSION has to be a string literal, as QStringLiteral works on nothing else.
  Version =
    makeLabel(Panel1, "Version", tr("Версия %1").arg(QStringLiteral(MAGNETRON_VERSION)), 8, 72);

  SpeedButton1 = new QPushButton(tr("Закрыть"), Panel1);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setFlat(true);
  SpeedButton1->setGeometry(8, 156, 233, 25);
  SpeedButton1->setAccessibleName(tr("Закрыть"));
  connect(SpeedButton1, &QPushButton::clicked, this, &TAboutBox::SpeedButton1Click);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  // Begins at x = 241, where the button ends (8 + 233). The size must be set before the picture is
  // fitted to it below.
  ProgramIcon->setGeometry(241, 0, 100, 193);
  ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ProgramIcon->setPixmap(fittedPicture(findAsset("tube.jpg"), ProgramIcon->size(), Qt::lightGray));
  ProgramIcon->setAccessibleName(tr("Магнетрон"));
}

void TAboutBox::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // Runs at each showing, so a box that was dragged away comes back to the centre of its screen.
  // With no screen it stays where it is.
  if (QScreen* s = screen())
    move(s->geometry().center() - rect().center());
}

void TAboutBox::SpeedButton1Click()
{
  close();
}
