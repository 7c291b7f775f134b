// The tag a copy of a shipped template gets, read without making one (the area spawner counts by it).
#include "platform/scene/template_tag.h"

#include "test_paths.h"

#include <gtest/gtest.h>

#include "platform/app/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/scene/template_data.h"

namespace {

TEST(TemplateTag, IsTheRootsTagFollowingTemplatesMadeFromOthers) {
    tg::EngineOptions options;
    options.info.headless = true;
    options.info.contentDir = TALLGRASS_CONTENT_DIR;
    auto engine = tg::MakeEngine(std::move(options));
    struct Case {
        const char* ref;
        const char* tag;
    } cases[] = {{"@templates/bullet", "Bullet"},
                 {"@templates/bullet_gravity", "Bullet"},  // an instance of the bullet that sets no tag of its own
                 {"@templates/boar", "Untagged"},          // only its hit zones are tagged
                 {"@templates/player_rig", "Player"}};
    for (const Case& c : cases) {
        std::string error;
        tg::TemplateRef ref;
        ref.data = tg::LoadTemplate(engine->info().contentDir, c.ref, error);
        ASSERT_TRUE(ref.data) << error;
        EXPECT_EQ(tg::TemplateTag(*engine, ref), c.tag) << c.ref;
    }
    tg::GameObject* o = engine->CreateGameObject("Wolf");
    o->SetTag("Enemy");
    tg::TemplateRef object;
    object.object = o;
    EXPECT_EQ(tg::TemplateTag(*engine, object), "Enemy");
    EXPECT_EQ(tg::TemplateTag(*engine, tg::TemplateRef{}), "Untagged");
}

}  // namespace
