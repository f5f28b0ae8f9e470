/*
 * Answers option readers from the store installed through SetOptions or, without one, from a
 * fallback that works each value out of the last cached row. The fallback runs the shared
 * LoadOptionRow into a ControlCapture, which keeps the one value asked for. If there is no row, or
 * its loader leaves the control alone, the value from WriteInitialOptions answers. Row values are
 * not kept between calls, so each answer follows the row source as it is at that moment.
 */
#include "core/options.h"

#include "core/optionindices.h"

namespace {

// Not owned: the installer has to call SetOptions(nullptr) before its store is destroyed.
const Options *g_options = nullptr;
// Both functions may be empty, and calling an empty std::function throws, so each use tests first.
OptionRowSource g_source;

QString memberClassName(std::int64_t key) {
    return key > 0 && g_source.memberClassName ? g_source.memberClassName(key) : QString();
}

// Writes loaded values into a PlainOptions.
class PlainOptionsWriter : public OptionWriter {
public:
    explicit PlainOptionsWriter(PlainOptions &store) : m_store(store) {}
    void setChecked(OptionCheck check, bool on) override { m_store.setChecked(check, on); }
    void setText(OptionText text, const QString &value) override { m_store.setText(text, value); }
    void setRoundingPosition(std::int64_t position) override { m_store.setRoundingText(RoundingRuleAt(position)); }
    void setMemberClass(int index, std::int64_t classKey) override {
        m_store.setMemberClassText(index, memberClassName(classKey));
    }
    void setDate(int index, const QString &text) override { m_store.setDateText(index, text); }
    // Only the key is kept; the Options interface has no place for the shop's name.
    void setReportShop(const QString &, std::int64_t key) override { m_store.setDefaultReportShop(key); }

private:
    PlainOptions &m_store;
};

// Can be built before the row source is installed: the initial class key is 0, for which
// memberClassName does not consult g_source, so no missing name gets frozen in.
const PlainOptions &initialOptions() {
    static const PlainOptions initial = [] {
        PlainOptions store;
        PlainOptionsWriter writer(store);
        WriteInitialOptions(writer);
        return store;
    }();
    return initial;
}

// Loads one code's row and keeps only what it writes into one control.
class ControlCapture : public OptionWriter {
public:
    enum class Kind { Check, Text, Rounding, MemberClass, Date, ReportShop };
    ControlCapture(Kind kind, int index) : m_kind(kind), m_index(index) {}

    void setChecked(OptionCheck check, bool on) override {
        if (is(Kind::Check, OptionIndex(check)))
            checked = on;
    }
    void setText(OptionText box, const QString &value) override {
        if (is(Kind::Text, OptionIndex(box)))
            text = value;
    }
    void setRoundingPosition(std::int64_t position) override {
        if (is(Kind::Rounding, 0))
            text = RoundingRuleAt(position);
    }
    void setMemberClass(int index, std::int64_t classKey) override {
        if (is(Kind::MemberClass, index))
            text = memberClassName(classKey);
    }
    void setDate(int index, const QString &value) override {
        if (is(Kind::Date, index))
            text = value;
    }
    void setReportShop(const QString &, std::int64_t key) override {
        if (is(Kind::ReportShop, 0))
            shop = key;
    }

    // Runs the loader of the code on its last cached row; false when the
    // code has no row or the loader left the control alone.
    bool load(std::int64_t code) {
        // Code 0 is how the owner lookups say that no loader writes the control.
        if (code == 0 || !g_source.lastRow)
            return false;
        const std::optional<OptionRowValues> row = g_source.lastRow(code);
        if (!row)
            return false;
        LoadOptionRow(code, *row, *this);
        // A row can exist without feeding the control: an upgrade row whose BZ is shorter than 20
        // characters writes no dates, so this is false and the initial date is used.
        return written;
    }

    // The field matching the capture's kind is filled whenever load returns true, which is why the
    // readers dereference it without a test.
    std::optional<bool> checked;
    std::optional<QString> text;
    std::optional<std::int64_t> shop;

private:
    // Also marks the control as written, so a setter has to store its value whenever this returns
    // true.
    bool is(Kind kind, int index) {
        if (kind != m_kind || index != m_index)
            return false;
        written = true;
        return true;
    }
    Kind m_kind;
    int m_index;
    // Not reset by load, so each capture serves a single load.
    bool written = false;
};

class CachedRowOptions : public Options {
public:
    bool checked(OptionCheck check) const override {
        ControlCapture capture(ControlCapture::Kind::Check, OptionIndex(check));
        return capture.load(OptionCodeOfCheck(check)) ? *capture.checked : initialOptions().checked(check);
    }
    QString text(OptionText box) const override {
        ControlCapture capture(ControlCapture::Kind::Text, OptionIndex(box));
        return capture.load(OptionCodeOfText(box)) ? *capture.text : initialOptions().text(box);
    }
    QString roundingText() const override {
        ControlCapture capture(ControlCapture::Kind::Rounding, 0);
        return capture.load(327) ? *capture.text : initialOptions().roundingText();
    }
    QString memberClassText(int index) const override {
        ControlCapture capture(ControlCapture::Kind::MemberClass, index);
        // The range test has to come first: for an index outside the slots, 331 + index could name
        // the row of an unrelated option.
        const bool loaded = index >= 0 && index < OptionMemberClass::Count && capture.load(331 + index);
        return loaded ? *capture.text : initialOptions().memberClassText(index);
    }
    QString dateText(int index) const override {
        ControlCapture capture(ControlCapture::Kind::Date, index);
        return capture.load(OptionCodeOfDate(index)) ? *capture.text : initialOptions().dateText(index);
    }
    std::int64_t defaultReportShop() const override {
        ControlCapture capture(ControlCapture::Kind::ReportShop, 0);
        return capture.load(367) ? *capture.shop : initialOptions().defaultReportShop();
    }
};

} // namespace

const Options &CurrentOptions() {
    // Holds no state of its own, so it can take over as soon as the installed store is withdrawn.
    static const CachedRowOptions cached;
    return g_options ? *g_options : cached;
}

void SetOptions(const Options *options) { g_options = options; }

void SetOptionRowSource(OptionRowSource source) { g_source = std::move(source); }
