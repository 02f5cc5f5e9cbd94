// SPDX-License-Identifier: MIT
#pragma once

#include "model/cutoff.h"

#include <QGroupBox>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSettings;
class QSpinBox;

// The real tube of the cut-off window, checkable: the coil, the anode's length, the cathode's
// offset and tilt, the ammeter and the axis the curve is shown along.
class RealTubeSettings : public QGroupBox
{
  Q_OBJECT
public:
  explicit RealTubeSettings(QWidget* parent = nullptr);

  // The tube as set, or none while the ideal tube is chosen.
  std::optional<RealTube> tube(std::uint64_t seed) const;
  // The tube as set, whether or not it is chosen: the coil and the anode of measured curves.
  RealTube values(std::uint64_t seed) const;

  // A stored number by key, or the fallback when it is missing or not a number.
  using NumberReader = std::function<double(const char* key, double fallback)>;
  void load(const QSettings& stored, const NumberReader& number);
  void save(QSettings& stored) const;

private:
  void updateCoilConstant();

  QSpinBox* m_turns = nullptr;
  QDoubleSpinBox* m_coilLength = nullptr;
  QDoubleSpinBox* m_coilDiameter = nullptr;
  QDoubleSpinBox* m_anodeLength = nullptr;
  QDoubleSpinBox* m_eccentricity = nullptr;
  QDoubleSpinBox* m_tilt = nullptr;
  QDoubleSpinBox* m_division = nullptr;
  QDoubleSpinBox* m_noise = nullptr;
  QComboBox* m_axis = nullptr;
  QLabel* m_coilConstant = nullptr;
};
