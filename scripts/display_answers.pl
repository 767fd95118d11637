#!/usr/bin/perl
# SPDX-License-Identifier: GPL-3.0-or-later
# Says, by its status, whether the program would find a display to open its
# window on, by the same rule as the program itself: 0 where one answers; 1
# where none does; 2 where an X server answers but refuses this user; 3 where
# it lets this user in but has no screen of the number DISPLAY names. A
# platform chosen in QT_QPA_PLATFORM counts as an answer. A Wayland
# compositor answers where it completes a round trip on the connection handed
# down in WAYLAND_SOCKET (the number of an open socket), or, where that is not
# set, on WAYLAND_DISPLAY (wayland-0 unless set) in XDG_RUNTIME_DIR or at its
# path. An X server on DISPLAY is asked for a connection with this user's
# authorisation from XAUTHORITY (or ~/.Xauthority), or with none. Each
# gets two seconds; one that accepts and never answers counts as none. Empty
# variables count as unset. Written in Perl, and only with the modules of
# perl-base, because that is part of every Debian system, and run.sh must ask
# before it has installed anything.
use strict;
use warnings;
use IO::Socket::IP;
use IO::Socket::UNIX;
use Socket qw(SOCK_STREAM AF_INET AF_INET6 unpack_sockaddr_in unpack_sockaddr_in6 sockaddr_family);
use POSIX ();

my $bound = 2;

sub variable {
    my $value = $ENV{ $_[0] };
    return defined $value && $value ne '' ? $value : undef;
}

# The value of the code, or undef where it has not finished within the bound.
sub within {
    my ($code) = @_;
    local $SIG{ALRM} = sub { die "no answer\n" };
    alarm $bound;
    my $value = eval { $code->() };
    alarm 0;
    return $value;
}

sub unix_socket { IO::Socket::UNIX->new(Type => SOCK_STREAM, Peer => $_[0]) }

# Exactly LENGTH bytes, or undef.
sub receive {
    my ($socket, $length) = @_;
    my $data = '';
    while (length $data < $length) {
        my $read = $socket->sysread($data, $length - length $data, length $data);
        return undef unless $read;
    }
    return $data;
}

# wl_display.sync, in the host's byte order: the first id a client allocates
# (2) for the callback; answered by its done event and then, on a connection
# that the program will use after this, by the display's delete_id, so that
# the id is free again and every event of the round trip has been read.
sub round_trip {
    my ($socket, $to_the_end) = @_;
    my $done = 0;
    $socket->syswrite(pack 'L3', 1, 12 << 16, 2) == 12 or return 0;
    while (1) {
        my ($object, $word) = unpack 'L2', receive($socket, 8) // return 0;
        my ($size, $opcode) = ($word >> 16, $word & 0xffff);
        return 0 if $size < 8 || $size % 4 || $size > 72;
        my @arguments = unpack 'L*', receive($socket, $size - 8) // return 0;
        return 0 if $object == 1 && $opcode == 0;
        $done = 1 if $object == 2 && $opcode == 0;
        my $deleted = $object == 1 && $opcode == 1 && @arguments == 1 && $arguments[0] == 2;
        return 1 if $done && ($deleted || !$to_the_end);
    }
}

sub wayland_answers {
    if (defined(my $number = variable('WAYLAND_SOCKET'))) {
        # As libwayland reads it: a decimal number and nothing after it.
        $number =~ /^\s*[+-]?(\d+)$/ && $1 <= 1 << 20 or return 0;
        open my $handed_down, '+<&=', $1 or return 0;
        return -S $handed_down && within(sub { round_trip($handed_down, 1) });
    }
    my $path = variable('WAYLAND_DISPLAY') // 'wayland-0';
    if ($path !~ m{^/}) {
        my $runtime = variable('XDG_RUNTIME_DIR') // return 0;
        $path = "$runtime/$path";
    }
    return within(sub { my $socket = unix_socket($path) or return 0; round_trip($socket, 0) });
}

# The authorisation xcb would send, as Xau picks it: of the entries for this
# address (or any, FamilyWild) and this display number (or any), the first
# XDM-AUTHORIZATION-1 one, else the first MIT-MAGIC-COOKIE-1 one. An XDM key
# goes as it is, where xcb would encrypt it: a server that does not take XDM
# refuses both alike, and one that does is rare enough to be left out.
sub authorisation {
    my ($family, $address, $number) = @_;
    my $file = variable('XAUTHORITY') // (variable('HOME') // '') . '/.Xauthority';
    open my $in, '<:raw', $file or return ('', '');
    local $/;
    my $entries = <$in> // '';
    my @best = ('', '');
    while (length $entries >= 10) {
        my ($entry_family, @fields) = unpack 'n (n/a)4', $entries;
        last if @fields < 4;
        substr($entries, 0, 2 + 8 + length join '', @fields) = '';
        my ($entry_address, $entry_number, $name, $data) = @fields;
        next unless $entry_number eq '' || $entry_number eq $number;
        next unless $entry_family == 65535
            || ($entry_family == $family && $entry_address eq $address);
        return ($name, $data) if $name eq 'XDM-AUTHORIZATION-1';
        @best = ($name, $data) if $name eq 'MIT-MAGIC-COOKIE-1' && $best[0] eq '';
    }
    return @best;
}

# As xcb: this host's name for a local connection, the loopback included;
# else the server's address.
sub cookie_address {
    my ($socket) = @_;
    my $peer = $socket->peername // return (256, (POSIX::uname())[1]);
    if (sockaddr_family($peer) == AF_INET6) {
        my $address = (unpack_sockaddr_in6($peer))[1];
        $address = substr $address, 12 if substr($address, 0, 12) eq "\0" x 10 . "\xff\xff";
        return (6, $address) if length $address == 16 && $address ne "\0" x 15 . "\1";
        return (0, $address) if length $address == 4 && $address ne "\x7f\0\0\1";
    } elsif (sockaddr_family($peer) == AF_INET) {
        my $address = (unpack_sockaddr_in($peer))[1];
        return (0, $address) if $address ne "\x7f\0\0\1";
    }
    return (256, (POSIX::uname())[1]);
}

# Whether the libxcb the program will use, the one installed or else the one
# apt would install, reads DISPLAY=unix:REST as the path REST of a socket, as
# it does from 1.16 on, where unix:0 names a path that is not there and no
# display at all.
sub xcb_reads_unix_as_path {
    my $version = qx(dpkg-query -W -f '\${Version}' libxcb1 2>/dev/null);
    if ($? != 0 || $version eq '') {
        my $policy = qx(LC_ALL=C apt-cache policy libxcb1 2>/dev/null);
        $version = $policy =~ /Candidate:\s*(\d\S*)/ ? $1 : '';
    }
    return 1 if $version eq '';
    return system('dpkg', '--compare-versions', $version, 'ge', '1.16') == 0;
}

# 0 where the server lets this user in and has the screen, 1 where nothing
# answers, 2 where it refuses this user, 3 where the screen is missing.
sub x_answer {
    my $display = variable('DISPLAY') // return 1;
    return 1 if $display =~ m{^/};
    # As xcb reads it, [PROTOCOL/]HOST:NUMBER[.SCREEN] with the last slash and
    # the last colon. The path of a socket, which only some versions of xcb
    # take, counts as nothing.
    return 1 if $display =~ /^unix:/ && xcb_reads_unix_as_path();
    $display =~ m{^(?:(.*)/)?(.*):(\d+)(?:\.(\d+))?$} or return 1;
    my ($protocol, $host, $number, $screen) = ($1 // '', $2, $3, $4 // 0);
    my $answer = within(sub {
        my $socket;
        if ($protocol eq 'unix' || $host eq '' || $host eq 'unix') {
            # The abstract socket first, as xcb does, then the file.
            $socket = unix_socket("\0/tmp/.X11-unix/X$number") // unix_socket("/tmp/.X11-unix/X$number");
        } else {
            $socket = IO::Socket::IP->new(PeerHost => $host, PeerPort => 6000 + $number);
        }
        return 1 unless $socket;
        my ($name, $data) = authorisation(cookie_address($socket), $number);
        my $pad = sub { "\0" x ((4 - length($_[0]) % 4) % 4) };
        # The connection set-up, big-endian: protocol 11.0 and the authorisation.
        my $request = pack('a2 n n n n x2', 'B', 11, 0, length $name, length $data)
            . $name . $pad->($name) . $data . $pad->($data);
        ($socket->syswrite($request) // 0) == length $request or return 1;
        my $reply = receive($socket, 8) // return 1;
        my ($status, $words) = unpack 'C x5 n', $reply;
        # 1 is Success; 0 is Failed and 2 Authenticate, both refusals.
        return $status == 0 || $status == 2 ? 2 : 1 if $status != 1;
        my $setup = receive($socket, 4 * $words) // return 1;
        return 1 if length $setup < 24;
        return $screen < unpack('x20 C', $setup) ? 0 : 3;
    });
    return $answer // 1;
}

exit 0 if variable('QT_QPA_PLATFORM') || wayland_answers();
exit x_answer();
