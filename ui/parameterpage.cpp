// SPDX-License-Identifier: MIT
#include "ui/parameterpage.h"

#include "measure/numbertext.h"
#include "model/controlgrid.h"
#include "model/experiment.h"
#include "ui/accessibility.h"
#include "ui/updown.h"
#include "widgets/hints.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {

// Builds the panel of five parameter rows and keeps them in step with the Experiment. The slider
// leads in each row: a click on the up-down or a call of setFromExperiment only moves the slider,
// and the slider's change handler then updates the text and the up-down. For the four physical
// parameters the handler also stores the SI value and clears the trajectory, and the anode's
// limits the cathode as well. The constructor connects the handlers last, so the Experiment stays
// untouched until a slider moves afterwards.
const QColor inductionGreen(0, 128, 0);

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, int pixelSize, bool green)
{
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  if (green) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, inductionGreen);
    label->setPalette(p);
  }
  // Sized only after the font is set, since the size follows from it.
  label->adjustSize();
  label->move(x, y);
  return label;
}

// "Магнитная индукция - B" said as "Магнитная индукция B": the dash is for the eye.
QString spokenCaption(QString caption)
{
  return caption.replace(QStringLiteral(" - "), QStringLiteral(" "));
}

} // namespace

ParameterPage::ParameterPage(Experiment& experiment, QWidget* parent)
  : QWidget(parent)
  , m_experiment(experiment)
{
  // The rows and units below are placed in pixels relative to this frame, not to the page.
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setGeometry(8, 8, 265, 400);
  frame->setAccessibleName(tr("Параметры"));

  // The three numbers are the tops of the caption, of the edit with its up-down, and of the
  // slider. The last argument is what one slider position is worth in the number shown.
  const Row rc = addRow(frame,
                        "RK",
                        tr("Радиус катода - Rc"),
                        tr("Изменение радиуса катода"),
                        21,
                        18,
                        45,
                        false,
                        1 / grid::cathodeRadius.perShown);
  const Row ra = addRow(frame,
                        "RA",
                        tr("Радиус анода - Ra"),
                        tr("Изменение радиуса анода"),
                        84,
                        78,
                        104,
                        false,
                        1 / grid::anodeRadius.perShown);
  const Row ua = addRow(frame,
                        "UA",
                        tr("Анодное напряжение - Ua"),
                        tr("Изменение анодного напряжения"),
                        142,
                        138,
                        163,
                        false,
                        1 / grid::anodeVoltage.perShown);
  const Row b = addRow(frame,
                       "B",
                       tr("Магнитная индукция - B"),
                       tr("Изменение магнитной индукции"),
                       202,
                       198,
                       223,
                       true,
                       1 / grid::induction.perShown);
  const Row e = addRow(frame,
                       "E",
                       tr("Количество электронов"),
                       tr("Изменение количества электронов, участвующих в эксперименте"),
                       262,
                       258,
                       283,
                       false,
                       1 / grid::electronCount.perShown);
  // Ten to the power minus three as one label: the exponent keeps the size its font needs, and
  // a screen reader reads the unit by its name.
  const QString millimetres = tr("миллиметры");
  // The units are labels of their own, so the edits hold just the value text that raText() and its
  // siblings hand out.
  addUnit(frame, tr("10<sup>-3</sup> м"), millimetres, 227, 20, false);
  addUnit(frame, tr("10<sup>-3</sup> м"), millimetres, 227, 80, false);
  addUnit(frame, tr("В"), tr("вольты"), 228, 145, false);
  addUnit(frame, tr("10<sup>-3</sup> Тл"), tr("миллитесла"), 227, 200, true);
  // The unit goes with the name, so the value said on its own is understood.
  const QString volts = tr("вольты");
  const QString millitesla = tr("миллитесла");
  for (const auto& [row, unit] : { std::pair{ rc, millimetres },
                                   std::pair{ ra, millimetres },
                                   std::pair{ ua, volts },
                                   std::pair{ b, millitesla } }) {
    // Extends the names addRow gave, so it has to run after it. The slider of the first row goes
    // from "Радиус катода - Rc" to "Радиус катода Rc, миллиметры".
    row.edit->setAccessibleName(row.edit->accessibleName() + ", " + unit);
    row.bar->setAccessibleName(spokenCaption(row.bar->accessibleName()) + ", " + unit);
  }
  // A count has no unit to add.
  e.bar->setAccessibleName(spokenCaption(e.bar->accessibleName()));

  // The handlers and setFromExperiment reach the widgets through these members, so they are set
  // before anything is connected.
  C_BARRK = rc.bar, C_SPINRK = rc.spin, C_EDITRK = rc.edit;
  C_BARRA = ra.bar, C_SPINRA = ra.spin, C_EDITRA = ra.edit;
  C_BARUA = ua.bar, C_SPINUA = ua.spin, C_EDITUA = ua.edit;
  C_BARB = b.bar, C_SPINB = b.spin, C_EDITB = b.edit;
  C_BARE = e.bar, C_SPINE = e.spin, C_EDITE = e.edit;

  // Design-time positions differ from every start value, so window creation runs each handler.
  const struct
  {
    Row row;
    const grid::Axis& axis;
    int design;
  } ranges[] = { { rc, grid::cathodeRadius, 1 },
                 { ra, grid::anodeRadius, 2 },
                 { ua, grid::anodeVoltage, 0 },
                 { b, grid::induction, 0 },
                 { e, grid::electronCount, 5 } };
  for (const auto& r : ranges) {
    // The range goes first because a slider cuts a value to the range it has at that moment.
    r.row.bar->setRange(r.axis.min, r.axis.max);
    r.row.bar->setValue(r.design);
    r.row.spin->setRange(r.axis.min, r.axis.max);
    r.row.spin->setPosition(r.design);
  }

  // Connected only now, so the design positions above ran no handler and did not overwrite the
  // Experiment. From here on a handler runs only when a slider's value really changes; setting the
  // value it already has leaves text and model as they are.
  connect(C_BARRK, &QSlider::valueChanged, this, &ParameterPage::C_BARRKChange);
  connect(C_BARRA, &QSlider::valueChanged, this, &ParameterPage::C_BARRAChange);
  connect(C_BARUA, &QSlider::valueChanged, this, &ParameterPage::C_BARUAChange);
  connect(C_BARB, &QSlider::valueChanged, this, &ParameterPage::C_BARBChange);
  connect(C_BARE, &QSlider::valueChanged, this, &ParameterPage::C_BAREChange);
  for (const auto& r : ranges) {
    // The lambda copies these two pointers, because ranges is gone when the constructor ends.
    QSlider* bar = r.row.bar;
    UpDown* spin = r.row.spin;
    // The up-down changes nothing but the slider, whose handler does the rest, so both ways of
    // changing a value end in the same code.
    connect(spin, &UpDown::clicked, bar, [bar, spin] { bar->setValue(spin->position()); });
  }
}

ParameterPage::Row ParameterPage::addRow(QWidget* frame,
                                         const QString& name,
                                         const QString& caption,
                                         const QString& hint,
                                         int top,
                                         int editTop,
                                         int barTop,
                                         bool green,
                                         double shownStep)
{
  makeLabel(frame, caption, 19, top, 11, green);

  Row row;
  row.edit = new QLineEdit("0", frame);
  // The main window's handleKey compares these names, such as "C_EDITRK", to find the controls
  // that run the key handlers a second time; a rename here has to be made there too. The same goes
  // for the "C_BAR" names below.
  row.edit->setObjectName("C_EDIT" + name);
  row.edit->setReadOnly(true);
  // A click lets the student select and copy the value; Tab passes it by.
  row.edit->setFocusPolicy(Qt::ClickFocus);
  row.edit->setGeometry(156, editTop, 47, 21);
  if (green) {
    QPalette p = row.edit->palette();
    // A line edit draws its text in the Text role, where the labels use WindowText.
    p.setColor(QPalette::Text, inductionGreen);
    row.edit->setPalette(p);
  }

  row.spin = new UpDown(frame);
  row.spin->setObjectName("C_SPIN" + name);
  row.spin->setGeometry(204, editTop, 16, 21);

  // Its interface is made when it gets a parent: what it reads aloud is set before.
  row.bar = new QSlider(Qt::Horizontal);
  speakAsShownValue(row.bar, row.edit, shownStep);
  row.bar->setParent(frame);
  row.bar->setObjectName("C_BAR" + name);
  row.bar->setGeometry(14, barTop, 245, 29);
  // Steps count slider positions, not shown units: a page step is ten times the shown step passed
  // in.
  row.bar->setPageStep(10);
  row.bar->setSingleStep(1);

  // The casts give the three pointers one common type for the list. The names set here are the
  // plain captions; the constructor refines those of the edits and sliders.
  for (QWidget* w : { static_cast<QWidget*>(row.edit),
                      static_cast<QWidget*>(row.spin),
                      static_cast<QWidget*>(row.bar) })
    w->setAccessibleName(caption);
  setHint(row.spin, hint);
  setHint(row.bar, hint);
  return row;
}

void ParameterPage::addUnit(QWidget* frame,
                            const QString& text,
                            const QString& spoken,
                            int x,
                            int y,
                            bool green)
{
  QLabel* label = makeLabel(frame, text, x, y, 11, green);
  label->setAccessibleName(spoken);
}

void ParameterPage::setFromExperiment()
{
  // The anode goes first because its handler sets the cathode slider's maximum. A cathode set
  // before it would be cut to the limit left by the previous anode.
  C_BARRA->setValue(grid::anodeRadius.fromSI(m_experiment.Ra));
  C_BARRK->setValue(grid::cathodeRadius.fromSI(m_experiment.Rc));
  C_BARUA->setValue(grid::anodeVoltage.fromSI(m_experiment.Ua));
  C_BARB->setValue(grid::induction.fromSI(m_experiment.B));
  // The number of electrons is not read from the Experiment: it starts at 1 whatever was shown
  // before.
  C_BARE->setValue(1);
}

void ParameterPage::setControlsEnabled(bool enabled)
{
  // The edits are left out: they are read-only anyway, and stay enabled so that a value can still
  // be selected and copied.
  for (QWidget* w : std::initializer_list<QWidget*>{ C_SPINRK,
                                                     C_SPINRA,
                                                     C_SPINUA,
                                                     C_SPINB,
                                                     C_SPINE,
                                                     C_BARRK,
                                                     C_BARRA,
                                                     C_BARUA,
                                                     C_BARB,
                                                     C_BARE })
    w->setEnabled(enabled);
}

int ParameterPage::electronCount() const
{
  // The slider is the only place this page keeps the count, as its handler does not pass it to the
  // Experiment.
  return C_BARE->value();
}

QString ParameterPage::raText() const
{
  // The text as displayed, already formatted by the handler, so a caller gets the same digits the
  // student sees. The three getters below work alike.
  return C_EDITRA->text();
}

QString ParameterPage::rcText() const
{
  return C_EDITRK->text();
}

QString ParameterPage::bText() const
{
  return C_EDITB->text();
}

QString ParameterPage::uaText() const
{
  return C_EDITUA->text();
}

void ParameterPage::C_BARRKChange()
{
  // One whole-number position yields both values, the SI one for the model and the shown one for
  // the edit, so the two cannot drift apart through repeated rounding.
  const int position = C_BARRK->value();
  m_experiment.Rc = grid::cathodeRadius.toSI(position);
  C_EDITRK->setText(valueText(grid::cathodeRadius.shown(position)));
  // Brings the up-down to the slider's position, so that its next click steps from there even
  // after the slider was dragged.
  C_SPINRK->setPosition(position);
  // The path was computed for the old value and no longer fits.
  m_experiment.electron->clearTrajectory();
}

void ParameterPage::C_BARRAChange()
{
  const int position = C_BARRA->value();
  // Stored before the cathode is limited below, so if that runs the cathode's handler, the
  // Experiment already holds the new Ra.
  m_experiment.Ra = grid::anodeRadius.toSI(position);
  C_EDITRA->setText(valueText(grid::anodeRadius.shown(position)));
  C_SPINRA->setPosition(position);
  // Keeps Rc below Ra: lowering the maximum below Rc's position runs Rc's own handler.
  C_BARRK->setMaximum(grid::largestCathodeBelow(position));
  // Takes the limit from the slider, so a click on the up-down cannot ask for a cathode the slider
  // would refuse.
  C_SPINRK->setMaximum(C_BARRK->maximum());
  // The callback is optional. It runs once Ra, its text and any forced change of Rc are in place,
  // but before this handler clears the trajectory.
  if (m_raChanged)
    m_raChanged();
  m_experiment.electron->clearTrajectory();
}

void ParameterPage::C_BARUAChange()
{
  const int position = C_BARUA->value();
  m_experiment.Ua = grid::anodeVoltage.toSI(position);
  C_EDITUA->setText(valueText(grid::anodeVoltage.shown(position)));
  C_SPINUA->setPosition(position);
  m_experiment.electron->clearTrajectory();
}

void ParameterPage::C_BARBChange()
{
  const int position = C_BARB->value();
  m_experiment.B = grid::induction.toSI(position);
  C_EDITB->setText(valueText(grid::induction.shown(position)));
  C_SPINB->setPosition(position);
  m_experiment.electron->clearTrajectory();
}

void ParameterPage::C_BAREChange()
{
  const int position = C_BARE->value();
  // A count needs no conversion or value formatting. Unlike the other handlers, this one leaves
  // the Experiment and the trajectory alone.
  C_EDITE->setText(QString::number(position));
  C_SPINE->setPosition(position);
}
