#pragma once
// Samples made once, by whoever asks first: a worker thread started when the clip loads, or the first reader,
// which otherwise waits for that one clip. A scene's sounds so cost nothing before its first frame unless the
// frame plays them, and headless runs (which never read samples) never make them.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tg {

class LaterSamples {
public:
    using Maker = std::function<void(std::vector<float>&)>;
    // `count`: the number of samples `make` will fill (frames x channels).
    LaterSamples(size_t count, Maker make) : count_(count), make_(std::move(make)) {}
    size_t count() const { return count_; }
    // Any thread; blocks while another thread makes them.
    const std::vector<float>& Get();

private:
    size_t count_;
    Maker make_;
    std::once_flag once_;
    std::vector<float> samples_;
};

// Makes the samples on the process's sound worker thread, in the order asked (unless they are dropped or
// read before their turn).
void MakeOnWorker(const std::shared_ptr<LaterSamples>& samples);

}  // namespace tg
