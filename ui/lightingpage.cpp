// SPDX-License-Identifier: MIT
#include "ui/lightingpage.h"

#include "measure/numbertext.h"
#include "scene/engine.h"
#include "ui/accessibility.h"
#include "widgets/hints.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

struct GroupDesign
{
  const char* suffix;
  const char* caption;
  int maximum;
  int top;
};

const GroupDesign& design(LightingPage::Group group)
{
  static const GroupDesign designs[LightingPage::GroupCount] = {
    { "AMB", QT_TRANSLATE_NOOP("LightingPage", "Общее освещение"), 100, 13 },
    { "DIF", QT_TRANSLATE_NOOP("LightingPage", "Рассеянное освещение"), 100, 83 },
    { "SPE", QT_TRANSLATE_NOOP("LightingPage", "Отраженное освещение"), 100, 153 },
    { "POS", QT_TRANSLATE_NOOP("LightingPage", "Позиция источника освещения"), 10000, 223 },
    { "CLE", QT_TRANSLATE_NOOP("LightingPage", "Цвет фона"), 100, 293 },
  };
  return designs[group];
}

// The light record's vector behind a group.
float* component(LightingPage::Group group)
{
  switch (group) {
    case LightingPage::Ambient:
      return lightSettings.ambient;
    case LightingPage::Diffuse:
      return lightSettings.diffuse;
    case LightingPage::Specular:
      return lightSettings.specular;
    case LightingPage::Position:
      return lightSettings.position;
    case LightingPage::Background:
    case LightingPage::GroupCount:
      break;
  }
  return lightSettings.background;
}

const int columnLeft[3] = { 16, 104, 192 };
// The edits take the frame's whole width, three abreast: a position such as 100 or 45,67 is
// wider than a track bar is.
const int editLeft[3] = { 6, 91, 176 };
const int editWidth = 83;
// Below this a text is no longer read comfortably.
const int smallestPixelSize = 7;

// The width the edit gives its text: its contents less the style's frame and the edit's own
// two-pixel margin on each side.
int textRoom(const QLineEdit* edit)
{
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth =
    edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QRect contents = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins());
  return contents.width() - 2 * 2;
}

// The largest font, down to smallestPixelSize and a condensed face, that shows all of the
// edit's text.
void fitText(QLineEdit* edit, const QFont& base)
{
  const int basePixels = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
  QFont font = base;
  for (int pixels = basePixels; pixels >= smallestPixelSize; --pixels) {
    for (const int stretch : { int(QFont::Unstretched), int(QFont::Condensed) }) {
      font.setPixelSize(pixels);
      font.setStretch(stretch);
      if (QFontMetrics(font).horizontalAdvance(edit->text()) <= textRoom(edit)) {
        edit->setFont(font);
        return;
      }
    }
  }
  edit->setFont(font);
}
const QColor columnColour[3] = { QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255) };
const char* const colourName[3] = { QT_TRANSLATE_NOOP("LightingPage", "красный"),
                                    QT_TRANSLATE_NOOP("LightingPage", "зеленый"),
                                    QT_TRANSLATE_NOOP("LightingPage", "синий") };
const char* const axisName[3] = { "x", "y", "z" };
const char* const columnHint[3] = {
  QT_TRANSLATE_NOOP("LightingPage", "Изменение красной составляющей цвета"),
  QT_TRANSLATE_NOOP("LightingPage", "Изменение зеленой составляющей цвета"),
  QT_TRANSLATE_NOOP("LightingPage", "Изменение синей составляющей цвета")
};
// The position's bars move the light, not a colour.
const char* const axisHint[3] = {
  QT_TRANSLATE_NOOP("LightingPage", "Изменение координаты x источника освещения"),
  QT_TRANSLATE_NOOP("LightingPage", "Изменение координаты y источника освещения"),
  QT_TRANSLATE_NOOP("LightingPage", "Изменение координаты z источника освещения")
};
// What one position of a bar stands for.
constexpr double barStep = 0.01;

} // namespace

LightingPage::LightingPage(QWidget* parent)
  : QWidget(parent)
{
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setGeometry(8, 7, 265, 400);
  frame->setAccessibleName(tr("Освещение"));

  for (int g = 0; g < GroupCount; ++g) {
    const auto group = static_cast<Group>(g);
    const GroupDesign& d = design(group);

    auto* caption = new QLabel(tr(d.caption), frame);
    caption->adjustSize();
    caption->move(16, d.top);

    for (int c = 0; c < 3; ++c) {
      const QString name = QStringLiteral("%1_%2").arg(QLatin1String(d.suffix)).arg(c);
      const QString accessible =
        tr(d.caption) + QStringLiteral(", ") +
        (group == Position ? QString::fromUtf8(axisName[c]) : tr(colourName[c]));

      auto* edit = new QLineEdit(QStringLiteral("0"), frame);
      edit->setObjectName("C_EDIT_" + name);
      edit->setReadOnly(true);
      edit->setFocusPolicy(Qt::NoFocus);
      edit->setGeometry(editLeft[c], d.top + 16, editWidth, 21);
      QPalette palette = edit->palette();
      palette.setColor(QPalette::Text, columnColour[c]);
      edit->setPalette(palette);
      edit->setAccessibleName(accessible);

      // Its interface is made when it gets a parent: what it reads aloud is set before.
      auto* bar = new QSlider(Qt::Horizontal);
      speakAsShownValue(bar, edit, barStep);
      bar->setParent(frame);
      bar->setObjectName("C_BAR_" + name);
      bar->setRange(0, d.maximum);
      bar->setValue(0);
      bar->setSingleStep(1);
      bar->setPageStep(10);
      bar->setTickInterval(1);
      bar->setTickPosition(QSlider::NoTicks);
      bar->setGeometry(columnLeft[c], d.top + 42, 72, 23);
      bar->setAccessibleName(accessible);
      setHint(bar, tr(group == Position ? axisHint[c] : columnHint[c]));
      connect(bar, &QSlider::valueChanged, this, [this, group, c] { barChanged(group, c); });

      m_edits[g][c] = edit;
      m_bars[g][c] = bar;
    }
  }
}

void LightingPage::barChanged(Group group, int c)
{
  float* vector = component(group);
  const double value = m_bars[group][c]->value() * barStep;
  vector[c] = static_cast<float>(value);
  // The value set, not the single-precision one stored, which would show 30 as 0.300000011920929.
  QLineEdit* edit = m_edits[group][c];
  edit->setText(valueText(value));
  fitText(edit, font());
  edit->setCursorPosition(0); // a text that still does not fit shows its leading digits
  switch (group) {
    case Ambient:
      applyLightAmbient();
      break;
    case Diffuse:
      applyLightDiffuse();
      break;
    case Specular:
      applyLightSpecular();
      break;
    case Background:
      applyBackground();
      break;
    case Position: // both views place the light from the record at every frame
    case GroupCount:
      break;
  }
}

void LightingPage::setFromLightSettings()
{
  // The product is taken in double precision: 0.7f is just below 0.7, so diffuse becomes 69,
  // where single precision would round the product up to 70.
  for (const Group group : { Background, Position, Ambient, Diffuse, Specular })
    for (int c = 0; c < 3; ++c)
      m_bars[group][c]->setValue(static_cast<int>(static_cast<double>(component(group)[c]) * 100));
}
