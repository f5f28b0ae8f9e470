#pragma once

// The checkout's OK over its payment lines: the checks, the member's
// password, the save through documents.SaveDocument and what follows it.
// The dialog only shows the lines and routes its keys here.

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/unitofwork.h"
#include "sales/paymentlines.h"

#include <functional>
#include <optional>

// Why the checkout cannot open: the first three payment methods are not
// cash, card and deposit. Answers the refusal text, none when it may.
std::optional<QString> CheckoutCannotOpen(const QList<PaymentMethod> &methods);

// The lines a draft's checkout starts from: its amount, its member and the
// methods in use.
CheckoutSetup CheckoutSetupOf(const DocumentDraft &draft, const QList<PaymentMethod> &methods, bool giftIntoDeposit);

// What the OK command did.
struct CheckoutOkResult {
    std::optional<PaymentRefusal> refusal; // shown; the focus goes to its line
    bool passwordRefused = false;          // the member's password was not given
    SaveResult<SavedDocument> saved;       // the save's own answer otherwise
};

struct CheckoutHooks {
    // The checks passed: the dialog shows that it saves.
    std::function<void()> beforeSave;
    std::function<void(int linesDone)> progress;
    // After the commit: the till cleared for the next sale (a sale only).
    std::function<bool()> resetTill;
    // A short line stopped the save: the till shows it.
    std::function<void(int row)> focusShortageRow;
};

// Checks the lines, asks the member's password where the payment touches
// the member's money, saves the draft with the lines' payments, adds the
// party to today's served parties, resets the till (a sale) and, after
// that, hands the sale's notice to the member's SMS (a failure there
// changes nothing). Nothing is saved after a refusal.
CheckoutOkResult RunCheckoutOk(const DocumentDraft &draft, const PaymentLines &lines, bool memberPurchaseSms,
                               const CheckoutHooks &hooks);
