#include "shell/diary/BarChart.h"

#include <algorithm>
#include <cmath>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QEvent>
#include <QGraphicsLayout>
#include <QLegend>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "shell/diary/ChartLook.h"

namespace whiskora {

namespace {

constexpr int kMostSteps = 5;

// A scale of whole numbers from 0 to at least `highest`, in at most five steps of 1, 2 or 5 times
// a power of ten.
struct Scale {
    double top = 1;
    int steps = 1;
};

Scale scaleFor(double highest) {
    if (!std::isfinite(highest) || highest <= 0) return {};
    for (double power = 1;; power *= 10) {
        for (const double step : {power, 2 * power, 5 * power}) {
            if (highest <= step * kMostSteps) {
                const int steps = static_cast<int>(std::ceil(highest / step));
                return {step * steps, steps};
            }
        }
    }
}

}  // namespace

BarChart::BarChart(const QString& title, const QStringList& setNames, QWidget* parent)
    : QChartView(parent), labels_(new QBarCategoryAxis), scale_(new QValueAxis) {
    QAbstractBarSeries* series = setNames.size() > 1 ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
    for (const QString& name : setNames) {
        auto* set = new QBarSet(name);
        sets_.push_back(set);
        series->append(set);
    }
    // The view's own chart: one set in its place would leave the view's first one to nobody.
    QChart* chart = this->chart();
    chart->setTitle(title);
    chart->addSeries(series);
    chart->addAxis(labels_, Qt::AlignBottom);
    chart->addAxis(scale_, Qt::AlignLeft);
    series->attachAxis(labels_);
    series->attachAxis(scale_);
    scale_->setLabelFormat("%d");
    chart->legend()->setVisible(setNames.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundRoundness(0);
    // Room for the bars rather than for a frame around them: a window holds several charts.
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // A label that does not fit shows whole, over its neighbours' room, rather than cut to "…".
    labels_->setTruncateLabels(false);
    scale_->setTruncateLabels(false);
    setRenderHint(QPainter::Antialiasing);
    // Nothing in a chart takes keys: Tab goes past it.
    setFocusPolicy(Qt::NoFocus);
    followPalette();
}

void BarChart::setBars(const QStringList& labels, const std::vector<std::vector<double>>& values) {
    labels_->setCategories(labels);
    std::vector<double> stacked(static_cast<std::size_t>(labels.size()), 0);
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        QBarSet& set = *sets_[i];
        set.remove(0, set.count());
        const std::vector<double> row = i < values.size() ? values[i] : std::vector<double>();
        for (std::size_t bar = 0; bar < stacked.size(); ++bar) {
            const double value = bar < row.size() ? row[bar] : 0;
            set.append(value);
            stacked[bar] += value;
        }
    }
    const Scale scale = scaleFor(stacked.empty() ? 0 : *std::max_element(stacked.begin(), stacked.end()));
    scale_->setRange(0, scale.top);
    scale_->setTickCount(scale.steps + 1);
}

void BarChart::standLabelsOnEnd() { labels_->setLabelsAngle(-90); }

void BarChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) followPalette();
}

void BarChart::followPalette() {
    const ChartLook look = ChartLook::of(palette());
    QChart& chart = *this->chart();
    // The theme first: it sets every colour and font of the chart anew.
    chart.setTheme(look.theme);
    chart.setBackgroundBrush(look.background);
    chart.setBackgroundPen(Qt::NoPen);
    chart.setTitleBrush(look.text);
    chart.legend()->setLabelColor(look.text);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(labels_), static_cast<QAbstractAxis*>(scale_)}) {
        axis->setLabelsColor(look.text);
        axis->setLinePenColor(look.grid);
        axis->setGridLineColor(look.grid);
    }
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        sets_[i]->setColor(look.bars[std::min(i, look.bars.size() - 1)]);
        sets_[i]->setPen(Qt::NoPen);
    }
    setBackgroundBrush(look.background);
}

}  // namespace whiskora
