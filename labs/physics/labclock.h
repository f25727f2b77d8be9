#pragma once
// The clock the lab works' animations read. The windows run on a steady clock;
// tests install a manual one and step it, then fire the timer handlers.

#include <QElapsedTimer>

namespace zant::labs::physics {

class LabClock {
public:
    virtual ~LabClock() = default;
    // Seconds since some fixed moment; only differences are used.
    virtual double seconds() const = 0;
};

class SteadyLabClock : public LabClock {
public:
    SteadyLabClock() { m_timer.start(); }
    double seconds() const override { return m_timer.nsecsElapsed() / 1e9; }

private:
    QElapsedTimer m_timer;
};

class ManualLabClock : public LabClock {
public:
    double seconds() const override { return m_now; }
    void set(double seconds) { m_now = seconds; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0;
};

} // namespace zant::labs::physics
