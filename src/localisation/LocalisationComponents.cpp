/*
 * Makes the localisation components available to templates by name, each with a function that
 * copies its JSON settings into the new object. Registration has to come before a template that
 * uses one of these names is instantiated.
 */
#include "localisation/LocalisationComponents.h"

#include "engine/JsonFwd.h"
#include "engine/Templates.h"
#include "localisation/LanguageSelector.h"
#include "localisation/MenuLocalization.h"
#include "localisation/StringManager.h"
#include "startup/ManagerBase.h"

namespace tessel {

namespace {
// One reader serves both label classes, since the rich-text one inherits the two setters.
template <class T>
void RegisterLabel(const char* name) {
    engine::Templates::Register<T>(name, [](T& t, const engine::Json& j, engine::TemplateContext&) {
        t.SetStringID(engine::json::String(j, "stringID"));
        t.SetRefreshOnUpdate(engine::json::Bool(j, "refreshOnUpdate", false));
    });
}
}  // namespace

void RegisterLocalisationComponents() {
    ManagerBase::Register<StringManager>(
        "StringManager", [](StringManager& m, const engine::Json& j, engine::TemplateContext&) {
            // This default only matters until Init has read the language list, whose first entry
            // then replaces it.
            m.SetDefaultLanguageName(engine::json::String(j, "defaultLanguage", "en"));
            m.SetUseProfile(engine::json::Bool(j, "useProfile", true));
            m.SetInitOnStart(engine::json::Bool(j, "initOnStart", false));
        });
    RegisterLabel<MenuLocalization>("MenuLocalization");
    RegisterLabel<MenuLocalizationRichText>("MenuLocalizationRichText");
    engine::Templates::Register<LanguageSelector>(
        "LanguageSelector",
        [](LanguageSelector& s, const engine::Json& j, engine::TemplateContext&) {
            s.flagAtlas = engine::json::String(j, "flagAtlas", s.flagAtlas);
        });
    // Takes no settings: LanguageSelectorElement::Create fills in the identifier and the callback.
    engine::Templates::Register<LanguageSelectorElement>("LanguageSelectorElement");
}

}  // namespace tessel
