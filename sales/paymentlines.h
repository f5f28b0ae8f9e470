#pragma once

// The checkout's payment lines: the amount due, one line per payment
// method in use, the amount paid and the amount still open (or the change).
// The logic owns its grid model; the checkout dialog shows it. The first
// three method lines are cash, bank card and deposit by position: the
// checks, the postings and the payment text read them so.

#include "core/documentdraft.h"
#include "platform/gridmodel.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

enum class CheckoutPurpose { RetailSale, Recharge, Withdrawal };

struct PaymentMethod {
    std::int64_t id = 0;
    int cacheIndex = 0;
    std::int64_t key = 0;
    QString name;
};

// The payment methods in use, in the code table's order.
QList<PaymentMethod> PaymentMethodsInUse();

// The checkout needs cash, bank card and deposit as the first three.
inline const QString PaymentMethodsRefusalText =
    QStringLiteral("||不能结单：支付方式的前三种须为 现金、银行卡、存款。");
bool PaymentMethodsUsable(const QList<PaymentMethod> &methods);

// What the lines are filled from.
struct CheckoutSetup {
    CheckoutPurpose purpose = CheckoutPurpose::RetailSale;
    QString amount;               // the till's received amount, or the recharge or withdrawal amount
    bool member = false;          // a member is chosen
    double storedValue = 0;       // the member's stored value
    bool giftIntoDeposit = false;
    QList<PaymentMethod> methods;
};

class PaymentLines {
public:
    static constexpr int DueRow = 1;
    static constexpr int CashRow = 2;
    static constexpr int CardRow = 3;
    static constexpr int DepositRow = 4;
    static constexpr int KeyColumn = 4;
    static constexpr int CaptionColumn = 6;
    static constexpr int AmountColumn = 7;
    static constexpr int AmountLength = 6;

    PaymentLines();

    // Builds the lines; the cash amount is the one to type first.
    void fill(const CheckoutSetup &setup);

    GridModel &model() { return m_grid; }
    const GridModel &model() const { return m_grid; }
    int paidRow() const { return m_grid.rows() - 2; }
    int openRow() const { return m_grid.rows() - 1; }
    bool isMethodRow(int row) const { return row >= CashRow && row <= m_grid.rows() - 3; }
    bool depositShown() const;
    // LabFuHao: "-" for a return or a withdrawal, else "+".
    QString sign() const { return m_sign; }
    // Nothing is due (everything paid with points or gift money): nothing to type.
    bool readOnly() const;

    double due() const;
    double amount(int row) const;
    double open() const;

    // A method line's amount was typed or set: paid and open again, the
    // open line's caption, the deposit's colour.
    void amountChanged(int row);
    // A click on a method's name: the open amount paid with it, or taken
    // back. Answers the row whose amount becomes the active cell, 0 for none.
    int toggle(int row);

    // The lines as the save reads them.
    DraftPayments payments() const;

private:
    void addRow(const QString &id, const QString &index, const QString &key, const QString &rate,
                const QString &caption, const QString &amount);

    GridModel m_grid;
    QString m_sign = QStringLiteral("+");
    double m_storedValue = 0;
    bool m_withdrawal = false;
};

// Why OK cannot settle the payment, and the line to put the focus on.
struct PaymentRefusal {
    QString text;
    int focusRow = 0;
    bool operator==(const PaymentRefusal &) const = default;
};
// The checks of OK in order: an amount against the due's sign, an open
// amount, a deposit above the stored value, an overpayment by card or
// deposit (cash above the due is change).
std::optional<PaymentRefusal> CheckPayment(const PaymentLines &lines, double storedValue);
// The overpayment check alone.
std::optional<PaymentRefusal> CheckOverpayment(const PaymentLines &lines);

// The pixel heights of the grid rows from the due row to the open row
// (shown[0] is the due row, the last entry the open row) for a grid of
// gridTwips height. A hidden row stays 0. The rows share the height; the
// pixels left over go one each to the first rows, counted by row number, so
// a hidden row among them swallows its pixel and the open row keeps the
// common height. The frame takes 2 pixels with the screen colour, 4 without.
std::vector<int> PaymentRowHeights(int gridTwips, const std::vector<bool> &shown, bool screenColourFound);
