// Headless runs and machines without a sound device: voices are accepted and never heard.
#include "platform/audio/audio_backend.h"

namespace tg {
namespace {

class SilentBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool silent() const override { return true; }
    uint32_t Start(const std::shared_ptr<const AudioClip>&, const VoiceOutput&, float) override { return ++next_; }
    void Update(uint32_t, const VoiceOutput&) override {}
    void Stop(uint32_t) override {}
    void SetListener(const ListenerPose&) override {}
    void SetPaused(bool) override {}

private:
    uint32_t next_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace tg
