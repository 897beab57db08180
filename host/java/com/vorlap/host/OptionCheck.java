package com.vorlap.host;

/**
 * ./run.sh's check of the host's options before it builds and packs: the host's own rules and
 * message, without the library, so that a bad option is reported at once. Exit status 0 when the
 * host takes the options, {@link HostOptions#REFUSED} with the host's one line when it does not.
 */
public final class OptionCheck {
    private OptionCheck() {}

    public static void main(String[] args) {
        try {
            HostOptions.parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println(HostOptions.refusal(e.getMessage()));
            System.exit(HostOptions.REFUSED);
        }
    }
}
