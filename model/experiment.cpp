// SPDX-License-Identifier: MIT
#include "model/experiment.h"

Experiment::Experiment()
  : electron(std::make_unique<Electron>())
{
  electron->experiment = this;
}

void Experiment::advance()
{
  if (running)
    electron->step();
}

void Experiment::draw3D()
{
  advance();
  if (m_view)
    m_view->draw3D();
}

void Experiment::drawXoY()
{
  advance();
  if (m_view)
    m_view->drawXoY();
}

void Experiment::setView(std::unique_ptr<ExperimentView> view)
{
  m_view = std::move(view);
}

void Experiment::start(int electronCount)
{
  electron->reset(electronCount);
  running = true;
  electron->clearTrajectory();
}

void Experiment::stop()
{
  running = false;
}
