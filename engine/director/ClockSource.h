#pragma once

namespace engine {

// Where the director reads time. The real clock is the monotonic wall clock; the virtual clock
// moves only when a frame begins, by exactly the frame interval, so runs and tests repeat.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // The time now, in seconds from an arbitrary origin.
    virtual double now() const = 0;
    // Called as each frame begins, with the director's frame interval in seconds.
    virtual void frameBegins(double interval) { (void)interval; }
    // True for a clock that frames drive; such a clock's first frame lasts one interval too.
    virtual bool isVirtual() const { return false; }
};

class RealClock : public ClockSource {
public:
    double now() const override;
};

class VirtualClock : public ClockSource {
public:
    double now() const override { return m_now; }
    void frameBegins(double interval) override { m_now += interval; }
    bool isVirtual() const override { return true; }

private:
    double m_now = 0;
};

} // namespace engine
