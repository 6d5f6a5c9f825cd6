/*
 * Runs the feedbacks in list order, each in its own guarded call; plays_ goes up once per request,
 * even when the list is empty or its feedbacks are inactive.
 */
#include "engine/audio/feedback_player.hpp"

#include "engine/core/guard.hpp"
#include "engine/core/transform.hpp"

namespace engine {

void FeedbackPlayer::playFeedbacks() { playFeedbacks(transform().position(), 1); }

void FeedbackPlayer::playFeedbacks(Vec3 position, float intensity) {
    ++plays_;
    for (auto& f : feedbacks_) guarded("feedback", [&] { f->play(position, intensity); });
}

void FeedbackPlayer::stopFeedbacks(Vec3 position, float intensity) {
    for (auto& f : feedbacks_) guarded("feedback", [&] { f->stop(position, intensity); });
}

}  // namespace engine
