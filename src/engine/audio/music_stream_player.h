#pragma once
// MusicStreamPlayer: a node that plays a music track on the AudioServer's one music stream,
// at its own volume in decibels (above 0 dB is louder than the file). Starting another track
// anywhere takes the stream over. Playback stops when the node leaves the tree; it is not
// held while the tree is paused.

#include "engine/audio/audio_server.h"
#include "engine/core/node.h"

namespace engine {

class MusicStreamPlayer : public Node {
public:
    MusicStreamPlayer() = default;
    explicit MusicStreamPlayer(std::string name) : Node(std::move(name)) {}

    MusicHandle get_stream() const { return stream_; }
    void set_stream(MusicHandle stream) { stream_ = stream; }
    double get_volume_db() const { return volume_db_; }
    void set_volume_db(double volume_db);

    // Starts the stream from the beginning; false without a playable stream.
    bool play();
    void stop();
    // True while this player's stream is the one playing.
    bool is_playing() const;

protected:
    void exit_tree() override { stop(); }

private:
    MusicHandle stream_;
    double volume_db_ = 0.0;
};

}  // namespace engine
