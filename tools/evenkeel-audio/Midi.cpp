/*
 * Builds a whole MIDI file in memory and writes it out in one go. Each track first becomes a list
 * of events at absolute ticks, which Serialize sorts and turns into the time differences the
 * format stores. AddChunk then adds the tag and the byte count, which is known only once the body
 * is complete. Tempo and meter go into a track of their own ahead of the instruments.
 */
#include "Midi.h"

#include <algorithm>
#include <fstream>

namespace audio {
namespace {

using Bytes = std::vector<unsigned char>;

// Highest byte first, as MIDI files require; Put16 does the same.
void Put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void Put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// Seven bits to a byte, collected lowest first and written in reverse, with the top bit set on all
// but the last. 480 becomes 0x83 0x60. Zero still yields one byte, and five groups are enough for
// 32 bits.
void PutVarLength(Bytes& out, uint32_t v) {
    unsigned char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<unsigned char>(v & 0x7F);
        v >>= 7;
    } while (v != 0);
    while (count-- > 0)
        out.push_back(static_cast<unsigned char>(groups[count] | (count ? 0x80 : 0)));
}

struct Event {
    int64_t tick;
    int order;  // at one tick: note-offs before controls before note-ons
    Bytes data;
};

// Reads exactly four characters of the tag.
void AddChunk(Bytes& file, const char* tag, const Bytes& body) {
    file.insert(file.end(), tag, tag + 4);
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
}

Bytes Serialize(std::vector<Event> events) {
    // The sort must be stable: events equal in tick and order, such as a track's name, program and
    // controls, keep the order in which they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    Bytes body;
    int64_t now = 0;
    for (const Event& e : events) {
        // The unsigned cast needs ticks that never go below 0; the first difference counts from
        // the start of the song.
        PutVarLength(body, static_cast<uint32_t>(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.data.begin(), e.data.end());
    }
    // Every track must close with the end-of-track event, placed here at the tick of the last
    // event.
    PutVarLength(body, 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    return body;
}

Bytes TempoTrack(const MidiSong& song) {
    // 90 quarters a minute give 666666 microseconds, with the fraction cut off. Only three bytes
    // are stored, so the tempo must stay above roughly 3.6.
    const auto microsPerQuarter = static_cast<uint32_t>(60'000'000.0 / song.quartersPerMinute);
    Event tempo{0, 0, {0xFF, 0x51, 0x03}};
    tempo.data.push_back(static_cast<unsigned char>(microsPerQuarter >> 16));
    tempo.data.push_back(static_cast<unsigned char>(microsPerQuarter >> 8));
    tempo.data.push_back(static_cast<unsigned char>(microsPerQuarter));
    // The format stores the beat unit as a power of two: 3 for eighths, and 2, a quarter, for any
    // other value.
    const unsigned char unitPower = song.beatUnit == 8 ? 3 : 2;
    Event meter{
        0, 0, {0xFF, 0x58, 0x04, static_cast<unsigned char>(song.beatsPerBar), unitPower, 24, 8}};
    return Serialize({tempo, meter});
}

Bytes NoteTrack(const MidiTrack& track) {
    const auto ch = static_cast<unsigned char>(track.channel & 0x0F);
    std::vector<Event> events;
    Bytes name{0xFF, 0x03};
    PutVarLength(name, static_cast<uint32_t>(track.name.size()));
    name.insert(name.end(), track.name.begin(), track.name.end());
    events.push_back({0, 1, name});
    events.push_back(
        {0, 1, {static_cast<unsigned char>(0xC0 | ch), static_cast<unsigned char>(track.program)}});
    events.push_back(
        {0,
         1,
         {static_cast<unsigned char>(0xB0 | ch), 7, static_cast<unsigned char>(track.volume)}});
    events.push_back(
        {0, 1, {static_cast<unsigned char>(0xB0 | ch), 10, static_cast<unsigned char>(track.pan)}});
    events.push_back(
        {0,
         1,
         {static_cast<unsigned char>(0xB0 | ch), 91, static_cast<unsigned char>(track.reverb)}});
    for (const MidiNote& note : track.notes) {
        const auto key = static_cast<unsigned char>(std::clamp(note.key, 0, 127));
        // Never below 1, because a note-on with velocity 0 counts as a note-off.
        const auto velocity = static_cast<unsigned char>(std::clamp(note.velocity, 1, 127));
        events.push_back({note.start, 2, {static_cast<unsigned char>(0x90 | ch), key, velocity}});
        // Order 0 puts this ahead of a note-on at the same tick, so a key repeated without a gap
        // is released first and the new note is not cut off.
        events.push_back(
            {note.start + note.length, 0, {static_cast<unsigned char>(0x80 | ch), key, 0}});
    }
    return Serialize(std::move(events));
}

}  // namespace

bool WriteMidiFile(const MidiSong& song, const std::filesystem::path& file) {
    Bytes out;
    Bytes header;
    Put16(header, 1);
    // One more than the song's tracks, for the tempo track.
    Put16(header, static_cast<uint32_t>(song.tracks.size() + 1));
    Put16(header, MidiSong::kTicksPerQuarter);
    AddChunk(out, "MThd", header);
    AddChunk(out, "MTrk", TempoTrack(song));
    for (const MidiTrack& track : song.tracks) AddChunk(out, "MTrk", NoteTrack(track));
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(out.data()),
                 static_cast<std::streamsize>(out.size()));
    // A file that could not be opened makes the write fail as well, so one check of the stream
    // covers both.
    return static_cast<bool>(stream);
}

}  // namespace audio
