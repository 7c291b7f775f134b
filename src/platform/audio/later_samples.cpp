#include "platform/audio/later_samples.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace tg {
namespace {

// One thread for the whole process, started on first use and joined at exit after its current clip.
class SoundWorker {
public:
    SoundWorker() : thread_([this] { Run(); }) {}
    ~SoundWorker() {
        {
            std::lock_guard<std::mutex> l(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Add(const std::shared_ptr<LaterSamples>& s) {
        {
            std::lock_guard<std::mutex> l(lock_);
            queue_.push_back(s);
        }
        wake_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::weak_ptr<LaterSamples> next;
            {
                std::unique_lock<std::mutex> l(lock_);
                wake_.wait(l, [&] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            if (auto s = next.lock()) s->Get();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<LaterSamples>> queue_;  // a clip dropped before its turn is skipped
    bool stop_ = false;
    std::thread thread_;  // last: starts after the rest is built
};

}  // namespace

const std::vector<float>& LaterSamples::Get() {
    std::call_once(once_, [this] {
        samples_.assign(count_, 0.0f);
        make_(samples_);
        make_ = nullptr;
    });
    return samples_;
}

void MakeOnWorker(const std::shared_ptr<LaterSamples>& samples) {
    static SoundWorker worker;
    worker.Add(samples);
}

}  // namespace tg
