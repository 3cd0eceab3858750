/*
 * Makes the advertising windows available by name: each name is paired with a function that
 * creates the window when it is called. Seven of the names then also get a function that opens an
 * existing record in the window. The two registrations are tied together only by the spelling of
 * the name, so it must be identical in both places.
 */
#include "advertising/advertising_windows.h"

#include "advertising/advertising_reduction_variants.h"
#include "advertising/advertising_variants.h"
#include "advertising/advertising_window.h"
#include "advertising/formcetaksuratperingatanreklame.h"
#include "advertising/special_assessment_variants.h"
#include "returns/buka_form_pendataan.h"
#include "ui/window_factory.h"

void registerAdvertisingWindows()
{
    // Nothing is constructed during registration. Each call of a lambda makes a new window without
    // a parent, so whoever calls it has to take care of its lifetime.
    window_factory::add("Formpendataanreklame", [] { return new TFormpendataanreklame; });
    window_factory::add("Formpendataanreklame2016", [] { return new TFormpendataanreklame2016; });
    window_factory::add("Formpendataankeringananreklame", [] { return new TFormpendataankeringananreklame; });
    window_factory::add("Formpendataankeringananreklame2016", [] { return new TFormpendataankeringananreklame2016; });
    window_factory::add("FormpendataankeringananreklameInsidentil",
                        [] { return new TFormpendataankeringananreklameInsidentil; });
    window_factory::add("FormpendataankeringananreklameInsidentil2016",
                        [] { return new TFormpendataankeringananreklameInsidentil2016; });
    window_factory::add("Formpenetapankhususreklame", [] { return new TFormpenetapankhususreklame; });
    window_factory::add("FormpenetapankhususreklameInsidentil",
                        [] { return new TFormpenetapankhususreklameInsidentil; });
    window_factory::add("FormpendataanreklameInsidentil", [] { return new TFormpendataanreklameInsidentil; });
    window_factory::add("FormpendataanreklameInsidentil2016", [] { return new TFormpendataanreklameInsidentil2016; });
    window_factory::add("FormpendataanreklameLainlain", [] { return new TFormpendataanreklameLainlain; });
    window_factory::add("FormpendataanreklameLainlain2016", [] { return new TFormpendataanreklameLainlain2016; });
    window_factory::add("Formpendataanreklamesemipermanen2016",
                        [] { return new TFormpendataanreklamesemipermanen2016; });
    window_factory::add("FormcetakSuratPeringatanReklame", [] { return new TFormcetakSuratPeringatanReklame; });
    window_factory::add("FormcetakSuratIzinReklame", [] { return new TFormcetakSuratIzinReklame; });
    // The opener is built for AdvertisingEntryWindow, so only names whose windows are of that type
    // belong in this list. The reduction, special assessment and letter windows are registered
    // above but get no opener here.
    for (const char *name : {"Formpendataanreklame", "Formpendataanreklame2016", "FormpendataanreklameInsidentil",
                             "FormpendataanreklameInsidentil2016", "FormpendataanreklameLainlain",
                             "FormpendataanreklameLainlain2016", "Formpendataanreklamesemipermanen2016"})
        addEntryWindowFill(QString::fromLatin1(name), opensRecord<AdvertisingEntryWindow>());
}
