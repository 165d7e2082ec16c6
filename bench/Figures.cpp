/*
 * Measures pieces of work, reduces the samples to medians and prints the figures to standard
 * output. interleaved() wraps plain works in a timer and hands them to interleavedTimed(), which
 * does the rounds. Ratios keeps just the ratio with the largest share of its target, which is
 * enough to judge them all.
 */
#include "bench/Figures.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace Figures {

// Takes a copy because it sorts; an empty list gives 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For 1, 3, 8 this is 3; for 1, 3, 5, 8 it is (3 + 5) / 2 = 4.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double timeMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

std::vector<double> interleaved(int rounds, const std::vector<std::function<void()>>& works)
{
    std::vector<std::function<double()>> timed;
    for (const auto& work : works)
        timed.emplace_back([&work] { return timeMs(work); });
    return interleavedTimed(rounds, timed);
}

std::vector<double> interleavedTimed(int rounds, const std::vector<std::function<double()>>& works)
{
    std::vector<std::vector<double>> samples(works.size());
    for (int round = 0; round < rounds + 1; ++round) {
        for (size_t i = 0; i < works.size(); ++i) {
            // Every other round runs them in the reverse order, so that none always runs
            // right after another.
            const size_t w = round % 2 ? works.size() - 1 - i : i;
            const double ms = works[w]();
            if (round > 0)
                samples[w].push_back(ms);
        }
    }
    std::vector<double> medians;
    // The medians come out in the order of `works`, whatever order the rounds ran in.
    for (const auto& s : samples)
        medians.push_back(median(s));
    return medians;
}

void print(const QString& name, const QString& value)
{
    std::printf("%s: %s\n", qPrintable(name), qPrintable(value));
    // Flushed so that the line appears at once even when the output goes to a pipe or file.
    std::fflush(stdout);
}

void how(const QString& text)
{
    std::printf("how: %s\n", qPrintable(text));
    std::fflush(stdout);
}

void printMs(const QString& name, double ms)
{
    print(name, QStringLiteral("%1 ms").arg(ms, 0, 'f', 3));
}

void Ratios::add(const QString& name, double ratio, double target)
{
    print(name, QStringLiteral("%1 (target <= %2)").arg(ratio, 0, 'f', 2).arg(target, 0, 'f', 1));
    keep(name, ratio, target);
}

void Ratios::keep(const QString& name, double ratio, double target)
{
    // Compares shares of the target, not bare ratios: 1.5 against 1.0 (share 1.5) is worse than 3
    // against 4 (share 0.75). Targets must be above zero, and on a tie the earlier one stays.
    if (ratio / target > m_worstShare) {
        m_worstShare = ratio / target;
        m_worst = ratio;
        m_worstName = name;
    }
}

void Ratios::printWorst(const char* label) const
{
    std::printf("%s: %.2f (%s)\n", label, m_worst, qPrintable(m_worstName));
    std::fflush(stdout);
}

} // namespace Figures
