/*
 * Turns the adverts file into a list of HouseAdvert values in file order, skipping entries without
 * a headline. No picture is loaded here: an entry that names one gets a function that makes it
 * when called. The returned list holds at least one advert, because a plain one stands in when the
 * file is unusable or no entry survives.
 */
#include "platform/ads/advert_catalogue.h"

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "platform/scene/json_text.h"

namespace tg {
namespace {

HouseAdvert WordsOnly() {
    return {"Tallgrass", "Ten timed hunts from meadow to snow. Steady breath, one clean shot.", nullptr};
}

// Loads or paints the picture when the advert is first loaded; a bad one is logged then.
std::function<std::shared_ptr<Texture>()> PictureMaker(Engine& engine, nlohmann::json picture, std::string where) {
    // Keeps its own copy of the JSON value, since the parsed document is gone by the time this
    // runs, but a mere reference to the engine, which must outlive the adverts.
    return [&engine, picture = std::move(picture), where = std::move(where)]() -> std::shared_ptr<Texture> {
        std::string error;
        std::shared_ptr<Texture> t =
            picture.is_string()
                ? LoadAsset<Texture>(engine, picture.get<std::string>(), error)
                : std::static_pointer_cast<Texture>(LoadAssetErased(engine, typeid(Texture), "@inline", &picture, error));
        if (!t) Log(where + ".picture: " + error + "; shown without a picture");
        return t;
    };
}

}  // namespace

std::vector<HouseAdvert> ReadHouseAdverts(Engine& engine) {
    std::vector<HouseAdvert> out;
    const std::filesystem::path file = std::filesystem::path(engine.info().contentDir) / kHouseAdvertsFile;
    std::string error;
    nlohmann::json doc;
    if (!ReadJsonFile(file, doc, error)) {
        Log(std::string("Ads: ") + kHouseAdvertsFile + ": " + error + "; a plain advert stands in");
        return {WordsOnly()};
    }
    // Points into `doc`. The contains test comes first because operator[] would add a missing key.
    const nlohmann::json* list = doc.is_object() && doc.contains("adverts") ? &doc["adverts"] : nullptr;
    if (!list || !list->is_array()) {
        Log(std::string("Ads: ") + kHouseAdvertsFile + ": expected {\"adverts\": [...]}; a plain advert stands in");
        return {WordsOnly()};
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& a = (*list)[i];
        const std::string where = std::string("Ads: ") + kHouseAdvertsFile + ": adverts[" + std::to_string(i) + "]";
        // is_object comes first because value() throws on other types; the null default lets one
        // test catch both a missing and a non-string headline.
        if (!a.is_object() || !a.value("headline", nlohmann::json()).is_string()) {
            Log(where + ": needs a \"headline\" string; skipped");
            continue;
        }
        const bool hasLine = a.contains("line") && a["line"].is_string();
        HouseAdvert advert{a["headline"].get<std::string>(), hasLine ? a["line"].get<std::string>() : "", nullptr};
        if (auto pic = a.find("picture"); pic != a.end()) advert.paint = PictureMaker(engine, *pic, where);
        out.push_back(std::move(advert));
    }
    if (out.empty()) out.push_back(WordsOnly());
    return out;
}

}  // namespace tg
