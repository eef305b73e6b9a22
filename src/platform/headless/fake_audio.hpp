#pragma once
#include <string>
#include <vector>

#include "interfaces/audio.hpp"

namespace pikuro {

// Audio that plays nothing: it records every call and keeps the instances that a real
// mixer would have, so that the playing and paused questions answer consistently.
// Instances play until stopped, or until a test says they finished.
class fake_audio : public audio {
public:
    struct call {
        std::string what, sound;
        bool loop = false;
        double gain = 0;
        int ms = 0;
    };
    struct instance {
        std::string sound;
        bool loop = false, paused = false;
        double gain = 0;
    };

    void play(const std::string& sound, bool loop, double gain) override;
    void stop(const std::string& sound) override;
    void stop_all() override;
    void pause(const std::string& sound) override;
    void resume(const std::string& sound) override;
    void pause_all() override;
    void resume_all() override;
    bool is_playing(const std::string& sound) const override;
    bool is_paused(const std::string& sound) const override;
    void fade_gain(const std::string& sound, double gain, int ms) override;
    void prepare(const std::string& sound) override { prepared_.push_back(sound); }

    // A once-played sound reaching its end.
    void finish(const std::string& sound);
    const std::vector<call>& calls() const { return calls_; }
    const std::vector<instance>& instances() const { return instances_; }
    // How many times `sound` was started.
    int plays(const std::string& sound) const;
    void clear_calls() { calls_.clear(); }
    // Every sound asked to be prepared, in order.
    const std::vector<std::string>& prepared() const { return prepared_; }

private:
    std::vector<call> calls_;
    std::vector<instance> instances_;
    std::vector<std::string> prepared_;
};

}  // namespace pikuro
