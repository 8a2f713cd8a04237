#pragma once

#include <vector>

#include <QChartView>
#include <QStringList>

class QBarCategoryAxis;
class QBarSet;
class QValueAxis;

namespace whiskora {

// A bar chart with a title: one bar per label, or two stacked where it has two sets (then with a
// legend). Drawn as vectors, so it is crisp at any density, in the colours of the palette it is
// shown in, and again in new ones when that palette changes.
class BarChart : public QChartView {
public:
    BarChart(const QString& title, const QStringList& setNames, QWidget* parent = nullptr);

    // One row of values per set, each as long as the labels; the scale runs from 0 to whole
    // numbers above the highest bar.
    void setBars(const QStringList& labels, const std::vector<std::vector<double>>& values);
    // For many bars: their labels stand on end, so that each fits under its bar.
    void standLabelsOnEnd();

protected:
    void changeEvent(QEvent* event) override;

private:
    void followPalette();

    std::vector<QBarSet*> sets_;
    QBarCategoryAxis* labels_;
    QValueAxis* scale_;
};

}  // namespace whiskora
