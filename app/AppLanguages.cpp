// The application object: languages and localized texts.
#include "app/App.h"

#include "app/data/EmbeddedData.h"
#include "platform/core/DialogPresenter.h"

// ---- Languages ---------------------------------------------------------------------------------

void App::setLocalizationData() {
    // Cleared first so a rebuild keeps no language the table no longer lists; each row becomes an
    // entry keyed by its id, holding its NAME, ENGLISH_NAME and DATA texts.
    LanguageDataDict.Clear();
    for (const appdata::LanguageData& row : appdata::languageTable()) {
        pf::StringDictionary entry;
        entry.setValue("NAME", pf::String(row.name));
        entry.setValue("ENGLISH_NAME", pf::String(row.englishName));
        entry.setValue("DATA", pf::String(row.data));
        LanguageDataDict.setValue(pf::String(row.id), std::move(entry));
    }
}

void App::loadLocalizationData(const pf::String& languageId) {
    // The dictionary is built on the first load; an id it lacks returns here, leaving every loaded
    // tree and pref_CurrentLanguageID as they were.
    if (LanguageDataDict.Count() == 0) setLocalizationData();
    const pf::StringDictionary* entry = LanguageDataDict.find(languageId);
    if (!entry) return;
    // The embedded DATA text goes through a transient file so the document reader can parse it
    // from disk; removeLater drops that file once it has been read.
    pf::Ref<pf::FolderItem> file = writeTransientFile(DBFile_Language, entry->Value("DATA"));
    if (!file) {
        reportLoadFailure("error while creating language data");
        reportLoadFailure("Language file not parsed");
        return;
    }
    pf::Ref<plist> doc = readDocument(file, AppConfig::kMaxResultsBytes, Layout::Own);
    removeLater(file);
    // A document that fails the check also leaves the previous language's trees in place.
    if (!isLanguageDocument(*doc)) {
        reportLoadFailure("Language file not parsed");
        return;
    }
    pf::Ref<plistDict> root = doc->root();
    language = root->child("Language");
    uiStrings = root->child("UIStrings");
    teams = root->child("Teams");
    stages = root->child("Stages");
    locations = root->child("Locations");
    // Read only after the trees are replaced, so the label and credits always belong to the
    // language just loaded.
    currentLanguageLabel = uiStrings->GetString("kOptionsViewLanguageLabel");
    currentLanguageCredits = language->GetString("Credits");
    pref_CurrentLanguageID = languageId;
}

pf::String App::getLocalizedString(const pf::String& key) {
    // A key the language lacks comes back as itself, so the screen shows the key instead of an
    // empty text.
    if (uiStrings->Exists(key)) return uiStrings->GetString(key);
    return key;
}
