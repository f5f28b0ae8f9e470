#pragma once

#include "core/optionrows.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The shop's options as the settings page holds them: its check boxes
// Check1(i), text boxes Text1(i), the rounding combo ComboJW, the member
// class combos ComboHYFL(i), the default shop combo ComboMRBR and the date
// cells Gdtp(i). Every reader asks at the moment of use; the settings page
// implements this over its live controls, tests supply PlainOptions.
class Options {
public:
    virtual ~Options() = default;
    virtual bool checked(OptionCheck check) const = 0;    // Check1(index).Value = 1
    virtual QString text(OptionText box) const = 0;       // Text1(index).Text
    virtual QString roundingText() const = 0;             // ComboJW.Text
    virtual QString memberClassText(int index) const = 0; // ComboHYFL(index).Text
    virtual QString dateText(int index) const = 0;        // Gdtp(index) cell (1,1)
    virtual std::int64_t defaultReportShop() const = 0;   // ComboMRBR.Tag
};

// An option store held in plain values.
class PlainOptions : public Options {
public:
    bool checked(OptionCheck check) const override { return m_checks.value(OptionIndex(check), false); }
    QString text(OptionText box) const override { return m_texts.value(OptionIndex(box)); }
    QString roundingText() const override { return m_rounding; }
    QString memberClassText(int index) const override { return m_classes.value(index); }
    QString dateText(int index) const override { return m_dates.value(index); }
    std::int64_t defaultReportShop() const override { return m_defaultShop; }

    void setChecked(OptionCheck check, bool on) { m_checks[OptionIndex(check)] = on; }
    void setText(OptionText box, const QString &value) { m_texts[OptionIndex(box)] = value; }
    void setRoundingText(const QString &text) { m_rounding = text; }
    void setMemberClassText(int index, const QString &text) { m_classes[index] = text; }
    void setDateText(int index, const QString &text) { m_dates[index] = text; }
    void setDefaultReportShop(std::int64_t shop) { m_defaultShop = shop; }

private:
    QHash<int, bool> m_checks;
    QHash<int, QString> m_texts;
    QString m_rounding;
    QHash<int, QString> m_classes;
    QHash<int, QString> m_dates;
    std::int64_t m_defaultShop = 0;
};

// The option store in use: the settings page's controls while the page
// lives. Before it exists (the caches load first) and after it is gone, the
// store answers from the option rows of the code cache as the page would
// load them, and from the controls' initial values where a code has no row.
const Options &CurrentOptions();
// Installs the page's store; null takes it away again.
void SetOptions(const Options *options);

// Where that fallback reads the rows: the last cached row of an option code
// and the name of a cached member class. The caches install it; until then
// every control answers its initial value.
struct OptionRowSource {
    std::function<std::optional<OptionRowValues>(std::int64_t code)> lastRow;
    std::function<QString(std::int64_t classKey)> memberClassName;
};
void SetOptionRowSource(OptionRowSource source);
