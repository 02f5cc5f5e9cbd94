// SPDX-License-Identifier: MIT
#include "ui/realtubesettings.h"

#include "widgets/hints.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QSpinBox>

namespace {

// Builds a checkable form for a RealTube and converts between the two sets of units: the boxes
// hold lengths in millimetres, the struct in metres. The constructor fills the boxes from a
// default RealTube; updateCoilConstant() and values() read them back with a factor of 1e-3, and
// tube() adds the check mark as a condition. The widgets themselves hold the settings, so load()
// and save() work on them directly and the stored lengths are millimetres too.
QDoubleSpinBox* millimetreBox(const char* name, double lo, double hi, double step, int decimals)
{
  auto* box = new QDoubleSpinBox;
  box->setObjectName(QLatin1String(name));
  box->setRange(lo, hi);
  box->setSingleStep(step);
  box->setDecimals(decimals);
  box->setSuffix(RealTubeSettings::tr(" мм"));
  return box;
}

} // namespace

RealTubeSettings::RealTubeSettings(QWidget* parent)
  : QGroupBox(parent)
{
  const RealTube defaults;
  setTitle(tr("Реальная лампа в соленоиде"));
  setObjectName(QStringLiteral("C_CUTOFF_REAL"));
  setCheckable(true);
  // While unchecked, tube() gives nothing and Qt disables the fields inside the group.
  setChecked(false);
  setHint(this,
          tr("Реальная лампа|Поле спадает к концам анода, катод смещён с оси, "
             "амперметр показывает ток с точностью до деления"));

  m_turns = new QSpinBox;
  m_turns->setObjectName(QStringLiteral("C_CUTOFF_TURNS"));
  m_turns->setRange(1, 100'000);
  m_turns->setSingleStep(100);
  m_turns->setValue(defaults.coil.turns);
  m_coilLength = millimetreBox("C_CUTOFF_COIL_LENGTH", 1, 10'000, 10, 1);
  // Metres to millimetres, then rounded to the box's one decimal: 0.12 m shows as 120.0.
  m_coilLength->setValue(defaults.coil.length * 1e3);
  m_coilDiameter = millimetreBox("C_CUTOFF_COIL_DIAMETER", 1, 2'000, 5, 1);
  m_coilDiameter->setValue(defaults.coil.diameter * 1e3);
  m_anodeLength = millimetreBox("C_CUTOFF_ANODE_LENGTH", 1, 1'000, 1, 1);
  m_anodeLength->setValue(defaults.anodeLength * 1e3);
  m_eccentricity = millimetreBox("C_CUTOFF_ECCENTRICITY", -9.9, 9.9, 0.05, 2);
  m_eccentricity->setValue(defaults.eccentricity * 1e3);
  // The change from end to end may be twice the largest offset: 2 × 9.9 = 19.8.
  m_tilt = millimetreBox("C_CUTOFF_TILT", -19.8, 19.8, 0.05, 2);
  m_tilt->setValue(defaults.tilt * 1e3);
  m_division = new QDoubleSpinBox;
  m_division->setObjectName(QStringLiteral("C_CUTOFF_DIVISION"));
  m_division->setRange(0, 0.5);
  // Set before the value, which is rounded to the decimals in force: at the default two, 0.005
  // could not be held.
  m_division->setDecimals(3);
  m_division->setSingleStep(0.005);
  m_division->setValue(defaults.meter.division);
  m_noise = new QDoubleSpinBox;
  m_noise->setObjectName(QStringLiteral("C_CUTOFF_NOISE"));
  m_noise->setRange(0, 10);
  m_noise->setDecimals(2);
  m_noise->setSingleStep(0.1);
  m_noise->setValue(defaults.meter.noise);
  m_axis = new QComboBox;
  m_axis->setObjectName(QStringLiteral("C_CUTOFF_AXIS"));
  // The order matters: values(), load() and save() take index 1 as the coil current.
  m_axis->addItems({ tr("индукция B"), tr("ток катушки I") });
  m_coilConstant = new QLabel;
  m_coilConstant->setObjectName(QStringLiteral("L_CUTOFF_COIL"));
  m_coilConstant->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // Spoken names, without the symbols such as N or δ that the visible row labels carry.
  const std::pair<QWidget*, QString> named[] = {
    { m_turns, tr("Число витков") },
    { m_coilLength, tr("Длина катушки") },
    { m_coilDiameter, tr("Диаметр катушки") },
    { m_anodeLength, tr("Длина анода") },
    { m_eccentricity, tr("Смещение катода") },
    { m_tilt, tr("Изменение смещения") },
    { m_division, tr("Цена деления") },
    { m_noise, tr("Шум") },
    { m_axis, tr("Ось графика") },
  };
  for (const auto& [widget, name] : named)
    widget->setAccessibleName(name);
  setHint(m_eccentricity,
          tr("Смещение катода|Смещение катода с оси анода в середине анода, мм "
             "(эффективный параметр)"));
  setHint(m_tilt,
          tr("Изменение смещения|На сколько смещение катода меняется от одного "
             "конца анода до другого, мм: наклонённая или провисшая нить"));
  setHint(m_division,
          tr("Цена деления|Цена деления амперметра в долях тока насыщения I0; "
             "0 — точные значения"));
  setHint(m_noise, tr("Шум|Случайный разброс показаний в долях деления"));

  auto* form = new QFormLayout(this);
  form->addRow(tr("Число витков N:"), m_turns);
  form->addRow(tr("Длина катушки l:"), m_coilLength);
  form->addRow(tr("Диаметр катушки d:"), m_coilDiameter);
  form->addRow(m_coilConstant);
  form->addRow(tr("Длина анода La:"), m_anodeLength);
  form->addRow(tr("Смещение катода δ:"), m_eccentricity);
  form->addRow(tr("Изменение смещения Δδ:"), m_tilt);
  form->addRow(tr("Цена деления, I0:"), m_division);
  form->addRow(tr("Шум, деления:"), m_noise);
  form->addRow(tr("Ось графика:"), m_axis);

  // Connected after the initial values are set, so the label is first worked out by the one call
  // below. Just the three coil boxes feed it; later changes, by hand or from load(), arrive
  // through these signals.
  connect(m_turns, &QSpinBox::valueChanged, this, &RealTubeSettings::updateCoilConstant);
  for (QDoubleSpinBox* box : { m_coilLength, m_coilDiameter })
    connect(box, &QDoubleSpinBox::valueChanged, this, &RealTubeSettings::updateCoilConstant);
  updateCoilConstant();
}

void RealTubeSettings::updateCoilConstant()
{
  const Solenoid coil{ m_turns->value(),
                       m_coilLength->value() * 1e-3,
                       m_coilDiameter->value() * 1e-3 };
  // Shown per ampere in millitesla, with the locale's decimal separator: a constant of 0.0125 T/A
  // gives 12.500 or 12,500.
  m_coilConstant->setText(
    tr("Постоянная катушки: %1 мТл/А").arg(QLocale().toString(coil.coilConstant() * 1e3, 'f', 3)));
}

std::optional<RealTube> RealTubeSettings::tube(std::uint64_t seed) const
{
  if (!isChecked())
    return std::nullopt;
  return values(seed);
}

RealTube RealTubeSettings::values(std::uint64_t seed) const
{
  RealTube t;
  t.coil = { m_turns->value(), m_coilLength->value() * 1e-3, m_coilDiameter->value() * 1e-3 };
  t.anodeLength = m_anodeLength->value() * 1e-3;
  t.eccentricity = m_eccentricity->value() * 1e-3;
  t.tilt = m_tilt->value() * 1e-3;
  t.meter = { m_division->value(), m_noise->value(), seed };
  t.currentAxis = m_axis->currentIndex() == 1;
  return t;
}

// Each number falls back to the box's current value, so a missing key leaves that box as it is.
// The boxes clamp and round what they are given: a stored 0 turns becomes 1, a coil length of
// 123.46 becomes 123.5. The keys must match those in save().
void RealTubeSettings::load(const QSettings& stored, const NumberReader& number)
{
  setChecked(stored.value(QStringLiteral("realTube"), false).toBool());
  // The reader gives doubles while turns are whole: the cast drops a fraction, 1200.7 becoming
  // 1200.
  m_turns->setValue(static_cast<int>(number("turns", m_turns->value())));
  m_coilLength->setValue(number("coilLength", m_coilLength->value()));
  m_coilDiameter->setValue(number("coilDiameter", m_coilDiameter->value()));
  m_anodeLength->setValue(number("anodeLength", m_anodeLength->value()));
  m_eccentricity->setValue(number("eccentricity", m_eccentricity->value()));
  m_tilt->setValue(number("tilt", m_tilt->value()));
  m_division->setValue(number("division", m_division->value()));
  m_noise->setValue(number("noise", m_noise->value()));
  m_axis->setCurrentIndex(stored.value(QStringLiteral("currentAxis"), false).toBool() ? 1 : 0);
}

// Writes the numbers even while the group is unchecked, so they survive a switch to the ideal
// tube.
void RealTubeSettings::save(QSettings& stored) const
{
  stored.setValue(QStringLiteral("realTube"), isChecked());
  stored.setValue(QStringLiteral("turns"), m_turns->value());
  stored.setValue(QStringLiteral("coilLength"), m_coilLength->value());
  stored.setValue(QStringLiteral("coilDiameter"), m_coilDiameter->value());
  stored.setValue(QStringLiteral("anodeLength"), m_anodeLength->value());
  stored.setValue(QStringLiteral("eccentricity"), m_eccentricity->value());
  stored.setValue(QStringLiteral("tilt"), m_tilt->value());
  stored.setValue(QStringLiteral("division"), m_division->value());
  stored.setValue(QStringLiteral("noise"), m_noise->value());
  // Stored as a flag, not as the combo box's index; load() turns it back into index 1 or 0.
  stored.setValue(QStringLiteral("currentAxis"), m_axis->currentIndex() == 1);
}
