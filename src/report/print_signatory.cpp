/*
 * Keeps one process-wide list of signatory prints, which callers add to and read back as a copy.
 */
#include "report/print_signatory.h"

#include <algorithm>

namespace {
QList<SignatoryPrint> &addedPrints()
{
    static QList<SignatoryPrint> prints;
    return prints;
}
} // namespace

void addSignatoryPrints(const QList<SignatoryPrint> &prints)
{
    for (const SignatoryPrint &print : prints) {
        // Names compare case-sensitively; for a known name the caption added first stays.
        const bool known = std::any_of(addedPrints().cbegin(), addedPrints().cend(),
                                       [&](const SignatoryPrint &p) { return p.name == print.name; });
        if (!known)
            addedPrints().append(print);
    }
}

QList<SignatoryPrint> signatoryPrints()
{
    return addedPrints();
}
