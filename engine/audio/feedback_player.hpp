#pragma once
// FeedbackPlayer: a component holding an ordered list of feedbacks played together.
#include <memory>
#include <vector>

#include "engine/audio/feedback.hpp"
#include "engine/core/behaviour.hpp"

namespace engine {

class FeedbackPlayer : public Behaviour {
public:
    template <class T, class... A>
    T& addFeedback(A&&... args) {
        auto f = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *f;
        feedbacks_.push_back(std::move(f));
        return ref;
    }
    // First feedback of type T, or null.
    template <class T>
    T* firstFeedback() const {
        for (auto& f : feedbacks_)
            if (auto* t = dynamic_cast<T*>(f.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Feedback>>& feedbacks() const { return feedbacks_; }

    void playFeedbacks();  // at the object's position, intensity 1
    void playFeedbacks(Vec3 position, float intensity);
    void stopFeedbacks(Vec3 position, float intensity);
    int playCount() const { return plays_; }

private:
    std::vector<std::unique_ptr<Feedback>> feedbacks_;
    int plays_ = 0;
};

}  // namespace engine
