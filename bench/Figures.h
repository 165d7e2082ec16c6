#pragma once

#include <QString>

#include <functional>
#include <vector>

// Timing and printing of the benchmark's figures: one line per figure, "name: value".
namespace Figures {

double median(std::vector<double> values);

// Milliseconds that `work` takes once.
double timeMs(const std::function<void()>& work);

// Runs each of `works` in turn, `rounds` times over, interleaved so that all of them see the
// same machine, in the reverse order every other round; returns the median milliseconds of
// each. A first round, not counted, warms the file cache.
std::vector<double> interleaved(int rounds, const std::vector<std::function<void()>>& works);
// As interleaved(), for works that time themselves (leaving out what they do before or after
// the part that counts) and return their milliseconds.
std::vector<double> interleavedTimed(int rounds, const std::vector<std::function<double()>>& works);

void print(const QString& name, const QString& value);
// Says how the figures that follow are measured ("how: ...").
void how(const QString& text);
void printMs(const QString& name, double ms);

// The ratios measured against their targets; the worst is the one nearest its target, or
// furthest past it.
class Ratios {
public:
    // Prints "name: R (target <= T)" and keeps it when it is the worst so far.
    void add(const QString& name, double ratio, double target);
    // Keeps a ratio printed elsewhere when it is the worst so far.
    void keep(const QString& name, double ratio, double target);
    // Prints "LABEL: R (name)".
    void printWorst(const char* label = "worst ratio") const;
    // Whether every ratio was within its target.
    bool allWithin() const { return m_worstShare <= 1.0; }

private:
    double m_worst = 0;
    double m_worstShare = 0;
    QString m_worstName;
};

} // namespace Figures
